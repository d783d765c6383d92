// A count of re-parentings in every scene, for caches built over a hierarchy (the UI's layout) to tell
// that the tree kept its shape.
#pragma once

#include <cstdint>

namespace ck {

// How many times Transform::SetParent has moved an object to another parent so far (a new, empty
// object getting its first parent is not counted).
std::uint64_t ParentChanges();

}  // namespace ck
