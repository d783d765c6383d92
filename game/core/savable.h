// The base of every value the game keeps between runs.
#pragma once

#include <memory>

namespace ck {

// A savable is owned through std::shared_ptr (its set, and whoever obtained it with SavableSet::Get):
// a change announces itself with SavableChanged carrying a shared reference to it.
class Savable : public std::enable_shared_from_this<Savable> {
public:
    virtual ~Savable() = default;
    Savable(const Savable&) = delete;
    Savable& operator=(const Savable&) = delete;

protected:
    Savable() = default;
};

}  // namespace ck
