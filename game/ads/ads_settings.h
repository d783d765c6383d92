// The designer values of the ads: whether the runner's screens offer rewarded ads, the interstitial's
// level and cool-downs, and the simulated mediation network's behaviour. Read from assets/data/ads.json.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/simulated_network_options.h"
#include "game/core/fields.h"

namespace ck {

struct AdsSettings {
    // The runner's summary and revive screens offer their rewarded ads (off: they simply continue).
    bool offerAds = true;
    int interstitialMinLevelIndex = 4;
    float interstitialInitialInterval = 30.0f;
    float interstitialRepeatedInterval = 60.0f;
    float interstitialAfterRewardedInterval = 20.0f;
    SimulatedNetworkOptions network;

    static constexpr auto Fields() {
        using F = FieldMaker<AdsSettings>;
        using A = AdsSettings;
        return std::array{
            F::Bool<&A::offerAds>("offerAds"),
            F::Int<&A::interstitialMinLevelIndex>("interstitial.minLevelIndex", 0, 100000),
            F::Float<&A::interstitialInitialInterval>("interstitial.initialInterval", 0, 3600),
            F::Float<&A::interstitialRepeatedInterval>("interstitial.repeatedInterval", 0, 3600),
            F::Float<&A::interstitialAfterRewardedInterval>("interstitial.afterRewardedInterval", 0, 3600),
            F::Record<&A::network>("simulatedNetwork"),
        };
    }

    // Every member required. Throws DataError naming the field.
    static AdsSettings FromJson(const nlohmann::json& document);
    // assets/data/ads.json; throws std::runtime_error naming the file and the field.
    static AdsSettings Load();
};

// What ads.json sets of the simulated network; the rest is the session's.
template <>
struct FieldsFor<SimulatedNetworkOptions> {
    static constexpr auto Fields() {
        using F = FieldMaker<SimulatedNetworkOptions>;
        using N = SimulatedNetworkOptions;
        return std::array{F::Float<&N::initDelay>("initDelay", 0, 60),
                          F::Float<&N::fillRate>("fillRate", 0, 1),
                          F::Float<&N::loadLatency>("loadLatency", 0, 60),
                          F::Float<&N::interstitialSeconds>("interstitialSeconds", 0.5f, 120),
                          F::Float<&N::rewardedSeconds>("rewardedSeconds", 0.5f, 120)};
    }
};

}  // namespace ck
