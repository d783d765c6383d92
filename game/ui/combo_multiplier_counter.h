// The combo multiplier: its object is shown only while the multiplier is above 1, and its counter
// counts to it. Each level start hides it and zeroes the counter.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/events.h"

namespace ck {

class Counter;

class ComboMultiplierCounter : public Component {
public:
    void OnComboMultiplierChanged(const ComboMultiplierChanged& eventData);
    void OnLevelStarted(const LevelStarted& eventData);

protected:
    // Finds the counter (its own object or below, inactive ones included) and listens until destroyed.
    void Awake() override;

private:
    Ref<Counter> counter;
    Subscriptions subscriptions;
};

}  // namespace ck
