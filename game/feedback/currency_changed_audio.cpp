// Which events CurrencyChangedAudio answers.
#include "game/feedback/currency_changed_audio.h"

#include "game/core/events.h"
#include "game/core/savables.h"

namespace ck {

// Hears every SavableChanged event but plays only when the savable it carries is a
// CurrencySavable.
void CurrencyChangedAudio::Awake() {
    Audio::Awake();
    subscriptions += SavableChanged::AddListener<&CurrencyChangedAudio::OnCurrencyChanged>(this);
}

void CurrencyChangedAudio::OnCurrencyChanged(const SavableChanged& e) {
    // The cast also gives null for an empty pointer, so an event without a savable stays silent.
    if (!std::dynamic_pointer_cast<CurrencySavable>(e.Savable)) return;
    Play(-1);
}

}  // namespace ck
