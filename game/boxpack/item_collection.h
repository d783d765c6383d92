// The box game's collection: every item template, whose unlock decides whether generated levels use it.
#pragma once

#include "game/boxpack/item.h"
#include "game/meta/collection.h"

namespace ck {

class ItemCollection : public Collection<Item> {};

}  // namespace ck
