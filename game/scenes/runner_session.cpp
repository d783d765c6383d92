// Stepping the runner level after level.
#include "game/scenes/runner_session.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/runner/game_manager.h"
#include "game/runner/main_character.h"
#include "game/runner/runner_bot.h"
#include "game/scenes/runner_scene.h"
#include "game/scenes/runner_screens.h"
#include "game/scenes/scene_audio.h"
#include "engine/tween/tween.h"
#include "game/ui/home_panel_rush.h"

namespace ck {
namespace {

int StoredLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}

}  // namespace

// Input, physics and tweens are installed on the runtime before the scene is loaded into it. The
// statics are set up front too, since they may still hold values from an earlier session.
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
    // The two bot options are copied because `options` belongs to the caller, while the settings
    // are reached through `this`.
    runtime->RegisterScene(0, "Runner", [this, bot = options.bot, screens = options.botPressesScreens](Scene& scene) {
        BuildRunnerScene(scene, settings);
        BuildSceneAudio(scene, audio);
        BuildRunnerScreens(scene, settings);
        if (!bot) return;
        auto& player = scene.CreateGameObject("Bot").AddComponent<RunnerBot>();
        player.laneLeftButton = RunnerScreenNames::LaneLeft;
        player.laneRightButton = RunnerScreenNames::LaneRight;
        if (screens) player.screenButtons = {std::string(RunnerScreenNames::PolicyAccept)};
    });
    runtime->LoadScene(0);
    // Only records the result; the event arrives in the middle of a frame, and AfterStep acts on
    // it once that frame is complete.
    LevelFinished::AddListener(this, [this](const LevelFinished& e) {
        const auto* character = MainCharacter::Instance.Get();
        pending = Finished{StoredLevelIndex(), e.LevelResult, character ? character->Points() : 0};
    });
}

// The listener captures `this`, so it is removed before the runtime and its scene are torn down.
RunnerSession::~RunnerSession() {
    LevelFinished::RemoveListener(this);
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

// Runs after each frame. While playing, screenFrames is negative and a recorded finish is
// published in justFinished for exactly one step. From then on it counts the frames between levels
// and looks at no new finish.
void RunnerSession::AfterStep() {
    justFinished.reset();
    if (screenFrames >= 0) {
        // The finishing step sets the count to 0, so the restart comes ScreenFrames steps after
        // it.
        if (++screenFrames >= ScreenFrames) Restart();
        return;
    }
    if (!pending) return;
    justFinished = pending;
    pending.reset();
    // A failed level leaves the stored index alone and is played again; completing level index 4
    // stores 5.
    if (justFinished->result == LevelResult::Completed)
        GameState::Default().Get<LevelIndexSavable>()->SetValue(justFinished->levelIndex + 1);
    screenFrames = 0;
}

// Drops a finish recorded during the wait, so it can't end the new level. The runner is reset
// before the event goes out, because RunnerLevelStart answers it by requesting the next level
// start.
void RunnerSession::Restart() {
    screenFrames = -1;
    pending.reset();
    if (auto* manager = GameManager::instance.Get()) manager->InitGame();
    LevelTransitionFinished().Invoke();
}

}  // namespace ck
