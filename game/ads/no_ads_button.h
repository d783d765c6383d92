// The no-ads purchase offer: asks for the purchase, and goes away once no-ads is active.
#pragma once

#include "engine/core/component.h"
#include "game/core/events.h"

namespace ck {

class NoAdsButton : public Component {
public:
    // Raises NoAdsPurchaseRequested.
    void OnClick();
    // Deactivates the button's object.
    void OnNoAdsActivated(const NoAdsActivated& eventData);

protected:
    void Awake() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
