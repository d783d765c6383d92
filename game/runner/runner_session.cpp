// Stepping the runner level after level.
#include "game/runner/runner_session.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/ads/iap_manager.h"
#include "game/ads/interstitial_ad_placement.h"
#include "game/ads/mediation_ads.h"
#include "game/analytics/analytics_hub.h"
#include "game/analytics/attribution_manager.h"
#include "game/analytics/event_analytics_provider.h"
#include "game/analytics/key_manager.h"
#include "game/analytics/social_manager.h"
#include "game/analytics/template_analytics_parameters.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/frame/scene_audio.h"
#include "game/meta/daily_activity_manager.h"
#include "game/runner/game_manager.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/main_character.h"
#include "game/runner/runner_bot.h"
#include "game/runner/runner_scene.h"
#include "game/runner/runner_screens.h"

namespace ck {
namespace {

// The services every runner scene has: ads, the daily check, analytics.
void BuildRunnerServices(Scene& scene, const AdsSettings& ads) {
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

// Through the gate, past the ads, on to the next level, try a failed one again; never off to the store
// page. `once` receives the offers of rewarded ads.
std::vector<std::string> BotScreenButtons(BotAdChoice ads, std::vector<std::string>& once) {
    using Names = RunnerScreenNames;
    std::vector<std::string> buttons = {std::string(Names::PolicyAccept)};
    if (ads == BotAdChoice::Skip) buttons.push_back("AdSkip");
    buttons.push_back("AdClose");
    if (ads != BotAdChoice::None) {
        once = {std::string(Names::SummaryMultiply), std::string(Names::Revive)};
        buttons.insert(buttons.end(), once.begin(), once.end());
    }
    for (auto name : {Names::SummaryContinue, Names::ReviveDecline, Names::RateLater})
        buttons.emplace_back(name);
    return buttons;
}

int StoredLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}

}  // namespace

RunnerSession::RunnerSession(const Options& options)
    : settings(RunnerSettings::Load(options.dataFile)), audio(SceneAudioSettings::Load()) {
    settings.ads = AdsSettings::Load();
    GameManager::gameOn = true;
    HomePanelRush::isShown = true;
    OpenRuntime(options.seed, options.maxDeltaTime);
    if (!KeyManager::Instance()) KeyManager::LoadShipped();
    OpenAdNetwork(options.adNetwork.value_or(settings.ads.network));
    LoadScene("Runner", [this, bot = options.bot, screens = options.botPressesScreens,
                         ads = options.botAds](Scene& scene) {
        BuildRunnerScene(scene, settings);
        BuildRunnerServices(scene, settings.ads);
        BuildSceneAudio(scene, audio);
        BuildRunnerScreens(scene, settings);
        if (!bot) return;
        auto& player = scene.CreateGameObject("Bot").AddComponent<RunnerBot>();
        player.laneLeftButton = RunnerScreenNames::LaneLeft;
        player.laneRightButton = RunnerScreenNames::LaneRight;
        if (screens) player.screenButtons = BotScreenButtons(ads, player.onceButtons);
    });
    subscriptions += LevelFinished::AddListener(this, [this](const LevelFinished& e) {
        const auto* character = MainCharacter::Instance.Get();
        Finish(Finished{StoredLevelIndex(), e.LevelResult, character ? character->Points() : 0});
    });
    subscriptions += LevelTransitionFinished::AddListener(
        this, [this](const LevelTransitionFinished&) { betweenLevels = false; });
}

}  // namespace ck
