// The currency counter follows the stored currency.
#include "game/ui/currency_counter.h"

#include "game/core/game_state.h"
#include "game/core/savables.h"

namespace ck {

// Sets the counter from the savable itself before listening, so the opening amount needs no event;
// later changes of a CurrencySavable reread the stored value and pass it to Set.
void CurrencyCounter::Awake() {
    Counter::Awake();
    Initialize(GameState::Default().Get<CurrencySavable>()->Value());
    subscriptions += SavableChanged::AddListener<&CurrencyCounter::OnSavableChanged>(this);
}

void CurrencyCounter::OnSavableChanged(const SavableChanged& eventData) {
    if (!dynamic_cast<const CurrencySavable*>(eventData.Savable.get())) return;
    Set(GameState::Default().Get<CurrencySavable>()->Value());
}

}  // namespace ck
