// A savable holding one value, announcing every real change of it.
#pragma once

#include <cassert>
#include <memory>
#include <utility>

#include "game/core/events.h"
#include "game/core/savable.h"

namespace ck {

// Stored as {"$type": ..., "Value": value}. Reading or assigning Value initializes the savable; from
// then on every assignment of a different value raises SavableChanged. The first assignment of a savable
// that was never read raises nothing: that is how a stored value is loaded.
template <class T>
class SingleValueSavable : public Savable {
public:
    using ValueType = T;

    // C++ cannot reach an override from a base constructor: a class that overrides DefaultValue also
    // assigns `internalValue = DefaultValue();` in its own constructor.
    SingleValueSavable() : internalValue(SingleValueSavable::DefaultValue()) {}

    // The current value. Reading it counts as initializing the savable.
    const T& Value() const {
        isInitialized = true;
        return internalValue;
    }

    void SetValue(T value) {
        const bool wasInitialized = isInitialized;
        T old = std::exchange(internalValue, std::move(value));
        if (wasInitialized && !(old == internalValue)) {
            auto self = weak_from_this().lock();
            assert(self && "a savable must be owned by a std::shared_ptr");
            SavableChanged(std::move(self)).Invoke();
        }
        isInitialized = true;
    }

protected:
    virtual T DefaultValue() const { return T{}; }

    T internalValue;

private:
    mutable bool isInitialized = false;
};

}  // namespace ck
