// The simulated ad screen.
#include "game/ads/fake_ad_panel.h"

#include "engine/core/game_object.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"

namespace ck {

// Stands in for a real ad: a request opens the panel, and a finished event of whatever type or
// result closes it.
void FakeAdPanel::Awake() {
    subscriptions += AdRequested::AddListener<&FakeAdPanel::OnAdRequested>(this);
    subscriptions += AdFinished::AddListener<&FakeAdPanel::OnAdFinished>(this);
}

void FakeAdPanel::OnAdRequested(const AdRequested& eventData) {
    // MediationAds tests the same setting the other way round, so a request is handled by one of
    // the two, not both.
    if (!GameSettings::Default().Get<FakeAdsSavable>()->Value()) return;
    AdStarted().Invoke();
    if (GameObject* go = interstitialAd.Get()) go->SetActive(eventData.AdType == AdType::Interstitial);
    if (GameObject* go = rewardedAd.Get()) go->SetActive(eventData.AdType == AdType::Rewarded);
    Show(true);
}

void FakeAdPanel::OnAdFinished(const AdFinished&) {
    Hide(true);
}

}  // namespace ck
