// The interstitial's level and cool-down rules.
#include "game/ads/interstitial_ad_placement.h"

#include <algorithm>
#include <string>

#include "engine/core/core.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"

namespace ck {

// Decides when a finished level transition may ask for an interstitial. One timer holds the
// cool-down: frames run it down, a request restarts it, and the answer to an ad may raise or clear
// it.
void InterstitialAdPlacement::Awake() {
    timer = initialInterval;
    subscriptions +=
        LevelTransitionFinished::AddListener<&InterstitialAdPlacement::OnLevelTransitionFinished>(this);
    subscriptions += AdFinished::AddListener<&InterstitialAdPlacement::OnAdFinished>(this);
}

void InterstitialAdPlacement::Update() {
    timer -= Time::UnscaledDeltaTime();
}

void InterstitialAdPlacement::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    if (GameState::Default().Get<LevelIndexSavable>()->Value() < minLevelIndex || timer > 0.0f) return;
    // Restarted before the request goes out, because MediationAds can answer from its own request
    // handler; a failure's 0 would otherwise be overwritten here.
    timer = repeatedInterval;
    AdRequested(AdType::Interstitial, std::string(AdSourceId), false).Invoke();
}

void InterstitialAdPlacement::OnAdFinished(const AdFinished& eventData) {
    const bool watched = eventData.AdResult == AdResult::Watched;
    // Taking the larger value never shortens a cool-down: with the default 20 s after a rewarded
    // ad, 45 s left stays 45, while 5 s left becomes 20.
    if (eventData.AdType == AdType::Interstitial)
        timer = watched ? std::max(timer, repeatedInterval) : 0.0f;
    else if (eventData.AdType == AdType::Rewarded && watched)
        timer = std::max(timer, afterRewardedInterval);
}

}  // namespace ck
