// Asks for an interstitial after a level transition, from a minimum level on and after a cool-down.
//
// The cool-down (timer) counts down in real time, unaffected by pausing, and keeps going below 0. At a
// LevelTransitionFinished with the stored level index at least minLevelIndex and the timer at or below 0,
// the timer restarts at repeatedInterval and an interstitial is requested. Any AdFinished adjusts it: a
// watched interstitial pushes it to at least repeatedInterval, a failed one sets it to 0 (the next
// transition tries again), a watched rewarded ad pushes it to at least afterRewardedInterval.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "game/core/events.h"

namespace ck {

class InterstitialAdPlacement : public Component {
public:
    static constexpr std::string_view AdSourceId = "LevelTransition";

    // Scene data.
    int minLevelIndex = 4;
    float initialInterval = 30.0f;
    float repeatedInterval = 60.0f;
    float afterRewardedInterval = 20.0f;

    float Timer() const { return timer; }

    void OnLevelTransitionFinished(const LevelTransitionFinished& eventData);
    void OnAdFinished(const AdFinished& eventData);

protected:
    void Awake() override;
    void Update() override;

private:
    float timer = 0.0f;
    Subscriptions subscriptions;
};

}  // namespace ck
