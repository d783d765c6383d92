// Showing and hiding the combo multiplier.
#include "game/ui/combo_multiplier_counter.h"

#include "engine/core/game_object.h"
#include "game/ui/counter.h"

namespace ck {

void ComboMultiplierCounter::Awake() {
    counter = GetGameObject().GetComponentInChildren<Counter>(true);
    subscriptions +=
        ComboMultiplierChanged::AddListener<&ComboMultiplierCounter::OnComboMultiplierChanged>(this);
    subscriptions += LevelStarted::AddListener<&ComboMultiplierCounter::OnLevelStarted>(this);
}

void ComboMultiplierCounter::OnComboMultiplierChanged(const ComboMultiplierChanged& eventData) {
    // Shown first, so that a counter on this object animates rather than jumps.
    GetGameObject().SetActive(eventData.ComboMultiplier > 1);
    if (Counter* c = counter.Get()) c->Set(eventData.ComboMultiplier);
}

void ComboMultiplierCounter::OnLevelStarted(const LevelStarted&) {
    GetGameObject().SetActive(false);
    if (Counter* c = counter.Get()) c->Set(0);
}

}  // namespace ck
