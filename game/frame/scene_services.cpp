// Adding the services every game's scene has.
#include "game/frame/scene_services.h"

#include "engine/core/core.h"
#include "game/ads/ads_settings.h"
#include "game/ads/iap_manager.h"
#include "game/ads/interstitial_ad_placement.h"
#include "game/ads/mediation_ads.h"
#include "game/analytics/analytics_hub.h"
#include "game/analytics/attribution_manager.h"
#include "game/analytics/event_analytics_provider.h"
#include "game/analytics/social_manager.h"
#include "game/analytics/template_analytics_parameters.h"
#include "game/meta/daily_activity_manager.h"

namespace ck {

// Assembles the object that carries a scene's ad, purchase, daily and analytics services, and
// lists the buttons a bot presses to get past ad screens. The object stays inactive while
// components are added, and is activated only after the interstitial placement has its minimum
// level and intervals from the ads settings. The button list is ordered, with the ad's own
// controls before the game's offers.
void BuildSceneServices(Scene& scene, const AdsSettings& ads) {
    GameObject& services = scene.CreateGameObject("Services");
    services.SetActive(false);  // the settings below are in place before the components wake
    // The hub first, so it listens before anything the other services raise.
    services.AddComponent<AnalyticsHub>();
    services.AddComponent<TemplateAnalyticsParameters>();
    services.AddComponent<EventAnalyticsProvider>();
    services.AddComponent<AttributionManager>();
    services.AddComponent<SocialManager>();
    services.AddComponent<MediationAds>();
    auto& placement = services.AddComponent<InterstitialAdPlacement>();
    placement.minLevelIndex = ads.interstitialMinLevelIndex;
    placement.initialInterval = ads.interstitialInitialInterval;
    placement.repeatedInterval = ads.interstitialRepeatedInterval;
    placement.afterRewardedInterval = ads.interstitialAfterRewardedInterval;
    services.AddComponent<IAPManager>();
    services.AddComponent<DailyActivityManager>();
    services.SetActive(true);
}

// With Skip and the offer "Revive" the result is AdSkip, AdClose, Revive, and `once` is replaced
// by the offers. Watch and Fail give the same list without AdSkip. With None only AdClose is
// returned, and `once` keeps what the caller had in it.
std::vector<std::string> BotAdButtons(BotAdChoice ads, const std::vector<std::string>& offers,
                                      std::vector<std::string>& once) {
    std::vector<std::string> buttons;
    if (ads == BotAdChoice::Skip) buttons.emplace_back("AdSkip");
    buttons.emplace_back("AdClose");
    if (ads != BotAdChoice::None) {
        once = offers;
        buttons.insert(buttons.end(), offers.begin(), offers.end());
    }
    return buttons;
}

}  // namespace ck
