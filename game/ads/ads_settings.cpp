// Reading ads.json.
#include "game/ads/ads_settings.h"

#include <nlohmann/json.hpp>

#include "game/core/json_fields.h"
#include "game/core/settings_assets.h"

namespace ck {

AdsSettings AdsSettings::FromJson(const nlohmann::json& document) {
    using namespace json_fields;
    json_fields::Object(document, "", {"offerAds", "interstitial", "simulatedNetwork"});
    AdsSettings s;
    s.offerAds = Bool(document.at("offerAds"), "offerAds");
    const Json& inter = json_fields::Object(
        document.at("interstitial"), "interstitial",
        {"minLevelIndex", "initialInterval", "repeatedInterval", "afterRewardedInterval"});
    s.interstitialMinLevelIndex = Int(inter.at("minLevelIndex"), "interstitial.minLevelIndex", 0, 100000);
    s.interstitialInitialInterval =
        Float(inter.at("initialInterval"), "interstitial.initialInterval", 0, 3600);
    s.interstitialRepeatedInterval =
        Float(inter.at("repeatedInterval"), "interstitial.repeatedInterval", 0, 3600);
    s.interstitialAfterRewardedInterval =
        Float(inter.at("afterRewardedInterval"), "interstitial.afterRewardedInterval", 0, 3600);
    const Json& net = json_fields::Object(
        document.at("simulatedNetwork"), "simulatedNetwork",
        {"initDelay", "fillRate", "loadLatency", "interstitialSeconds", "rewardedSeconds"});
    s.network.initDelay = Float(net.at("initDelay"), "simulatedNetwork.initDelay", 0, 60);
    s.network.fillRate = Float(net.at("fillRate"), "simulatedNetwork.fillRate", 0, 1);
    s.network.loadLatency = Float(net.at("loadLatency"), "simulatedNetwork.loadLatency", 0, 60);
    s.network.interstitialSeconds =
        Float(net.at("interstitialSeconds"), "simulatedNetwork.interstitialSeconds", 0.5f, 120);
    s.network.rewardedSeconds =
        Float(net.at("rewardedSeconds"), "simulatedNetwork.rewardedSeconds", 0.5f, 120);
    return s;
}

AdsSettings AdsSettings::Load() {
    return SettingsAssets::Load<AdsSettings>("ads.json");
}

}  // namespace ck
