// The designer values of the ads: whether the runner's screens offer rewarded ads, the interstitial's
// level and cool-downs, and the simulated mediation network's behaviour. Read from assets/data/ads.json.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/simulated_network_options.h"

namespace ck {

struct AdsSettings {
    // The runner's summary and revive screens offer their rewarded ads (off: they simply continue).
    bool offerAds = true;
    int interstitialMinLevelIndex = 4;
    float interstitialInitialInterval = 30.0f;
    float interstitialRepeatedInterval = 60.0f;
    float interstitialAfterRewardedInterval = 20.0f;
    SimulatedNetworkOptions network;

    // Every member required. Throws DataError naming the field.
    static AdsSettings FromJson(const nlohmann::json& document);
    // assets/data/ads.json; throws std::runtime_error naming the file and the field.
    static AdsSettings Load();
};

}  // namespace ck
