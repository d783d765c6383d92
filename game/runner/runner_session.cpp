// Stepping the runner level after level.
#include "game/runner/runner_session.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/frame/scene_audio.h"
#include "game/runner/game_manager.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/main_character.h"
#include "game/runner/runner_bot.h"
#include "game/runner/runner_scene.h"
#include "game/runner/runner_screens.h"

namespace ck {
namespace {

int StoredLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}

}  // namespace

RunnerSession::RunnerSession(const Options& options)
    : settings(RunnerSettings::Load(options.dataFile)), audio(SceneAudioSettings::Load()) {
    GameManager::gameOn = true;
    HomePanelRush::isShown = true;
    Runtime::Options runtimeOptions;
    runtimeOptions.seed = options.seed;
    runtimeOptions.maxDeltaTime = options.maxDeltaTime;
    runtime = std::make_unique<Runtime>(runtimeOptions);
    Input::Install(*runtime);
    Physics::Install(*runtime);
    Tweens::Install(*runtime);
    runtime->RegisterScene(0, "Runner",
                           [this, bot = options.bot, screens = options.botPressesScreens](Scene& scene) {
                               BuildRunnerScene(scene, settings);
                               BuildSceneAudio(scene, audio);
                               BuildRunnerScreens(scene, settings);
                               if (!bot) return;
                               auto& player = scene.CreateGameObject("Bot").AddComponent<RunnerBot>();
                               player.laneLeftButton = RunnerScreenNames::LaneLeft;
                               player.laneRightButton = RunnerScreenNames::LaneRight;
                               // Through the gate, on to the next level, try a failed one again; never off to
                               // the store page.
                               if (screens)
                                   player.screenButtons = {std::string(RunnerScreenNames::PolicyAccept),
                                                           std::string(RunnerScreenNames::SummaryContinue),
                                                           std::string(RunnerScreenNames::Revive),
                                                           std::string(RunnerScreenNames::RateLater)};
                           });
    runtime->LoadScene(0);
    subscriptions += LevelFinished::AddListener(this, [this](const LevelFinished& e) {
        const auto* character = MainCharacter::Instance.Get();
        pending = Finished{StoredLevelIndex(), e.LevelResult, character ? character->Points() : 0};
        betweenLevels = true;
    });
    subscriptions += LevelTransitionFinished::AddListener(
        this, [this](const LevelTransitionFinished&) { betweenLevels = false; });
}

RunnerSession::~RunnerSession() {
    // Nothing of the scene's teardown reaches the session.
    subscriptions.Release();
    runtime.reset();
}

void RunnerSession::Step() {
    runtime->Step();
    AfterStep();
}

void RunnerSession::Step(float realSeconds) {
    runtime->Step(realSeconds);
    AfterStep();
}

void RunnerSession::AfterStep() {
    justFinished.reset();
    if (!pending) return;
    justFinished = pending;
    pending.reset();
}

}  // namespace ck
