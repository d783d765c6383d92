// The no-ads offer.
#include "game/ads/no_ads_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"

namespace ck {

// Turns a click into a purchase request and hides the offer when NoAdsActivated arrives, so a
// click alone leaves the button in place.
void NoAdsButton::Awake() {
    if (auto* button = GetGameObject().GetComponent<Button>())
        button->OnClick().AddListener(*this, &NoAdsButton::OnClick);
    subscriptions += NoAdsActivated::AddListener<&NoAdsButton::OnNoAdsActivated>(this);
}

void NoAdsButton::OnClick() {
    NoAdsPurchaseRequested().Invoke();
}

void NoAdsButton::OnNoAdsActivated(const NoAdsActivated&) {
    GetGameObject().SetActive(false);
}

}  // namespace ck
