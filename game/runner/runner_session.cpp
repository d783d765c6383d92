// Stepping the runner level after level.
#include "game/runner/runner_session.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/analytics/key_manager.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/frame/scene_audio.h"
#include "game/frame/scene_services.h"
#include "game/runner/game_manager.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/main_character.h"
#include "game/runner/runner_bot.h"
#include "game/runner/runner_scene.h"
#include "game/runner/runner_screens.h"

namespace ck {
namespace {

// Through the gate, past the ads, on to the next level, try a failed one again; never off to the store
// page. `once` receives the offers of rewarded ads.
std::vector<std::string> BotScreenButtons(BotAdChoice ads, std::vector<std::string>& once) {
    using Names = RunnerScreenNames;
    std::vector<std::string> buttons = {std::string(Names::PolicyAccept)};
    // Taking the multiplied summary or the revive means watching a rewarded ad, so BotAdButtons
    // decides by the ad choice which of the two the bot presses, and how.
    for (std::string& name :
         BotAdButtons(ads, {std::string(Names::SummaryMultiply), std::string(Names::Revive)}, once))
        buttons.push_back(std::move(name));
    for (auto name : {Names::SummaryContinue, Names::ReviveDecline, Names::RateLater})
        buttons.emplace_back(name);
    return buttons;
}

int StoredLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}

}  // namespace

// Both initialisers and the ads settings are read before the shared statics are written, so a data
// file that throws there leaves gameOn and isShown as they were. The runtime is opened before the
// ad network and the scene.
RunnerSession::RunnerSession(const Options& options)
    : settings(RunnerSettings::Load(options.dataFile)), audio(SceneAudioSettings::Load()) {
    settings.ads = AdsSettings::Load();
    GameManager::gameOn = true;
    HomePanelRush::isShown = true;
    OpenRuntime(options.seed, options.maxDeltaTime);
    if (!KeyManager::Instance()) KeyManager::LoadShipped();
    // Network options given by the caller win over those from ads.json as a whole; the two are not
    // merged.
    OpenAdNetwork(options.adNetwork.value_or(settings.ads.network));
    // The bot choices are copied into the builder because `options` belongs to the caller and may
    // be gone by the time a scene is built. The settings and audio are reached through `this`, so
    // the session must outlive its scene.
    LoadScene("Runner", [this, bot = options.bot, screens = options.botPressesScreens,
                         ads = options.botAds](Scene& scene) {
        BuildRunnerScene(scene, settings);
        BuildSceneServices(scene, settings.ads);
        BuildSceneAudio(scene, audio);
        BuildRunnerScreens(scene, settings);
        if (!bot) return;
        auto& player = scene.CreateGameObject("Bot").AddComponent<RunnerBot>();
        player.laneLeftButton = RunnerScreenNames::LaneLeft;
        player.laneRightButton = RunnerScreenNames::LaneRight;
        if (screens) player.screenButtons = BotScreenButtons(ads, player.onceButtons);
    });
    // The crowd is counted while the event is being delivered, and a scene without a character
    // reports 0. The level index comes from the store, not from the event.
    subscriptions += LevelFinished::AddListener(this, [this](const LevelFinished& e) {
        const auto* character = MainCharacter::Instance.Get();
        Finish(Finished{StoredLevelIndex(), e.LevelResult, character ? character->Points() : 0});
    });
    subscriptions += LevelTransitionFinished::AddListener(
        this, [this](const LevelTransitionFinished&) { betweenLevels = false; });
}

}  // namespace ck
