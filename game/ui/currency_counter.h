// The soft currency: shows the stored amount and counts to it whenever the currency savable changes.
#pragma once

#include "game/core/events.h"
#include "game/ui/counter.h"

namespace ck {

class CurrencyCounter : public Counter {
public:
    // Only a change of a CurrencySavable (recognised by type, not by key) moves the counter.
    void OnSavableChanged(const SavableChanged& eventData);

protected:
    // The base creation, then the stored amount at once, then the listener.
    void Awake() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
