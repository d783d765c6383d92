// One headless runner frame (input, physics and trigger callbacks, every member's motion, track upkeep,
// camera rig) with a steady crowd, as frames per second.
//
// BM_RunnerFrame/<members>: the shipped runner scene with the crowd set to <members>, running over
// tiles that carry no gates or waves (so the crowd keeps its size) but keep their rockets, with a lane
// change every 1.5 s so that every member runs through a marker. 600 frames (10 s of game time) per
// run, after the crowd has formed. The time column is wall time per frame; fps is frames per second;
// markers counts the lane changes made (a check that the crowd was steered).
//   bench_runner [benchmark flags]
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs_store.h"
#include "game/runner/game_manager.h"
#include "game/runner/lane_change_trigger.h"
#include "game/runner/main_character.h"
#include "game/scenes/runner_scene.h"
#include "game/ui/home_panel_rush.h"

namespace {

using namespace ck;

constexpr int kLaneChangeFrames = 90;

struct RunnerWorld {
    explicit RunnerWorld(int members) {
        SetLogLevel("warn");
        SetPreferences(PrefsStore::InMemory());
        GameManager::gameOn = true;
        HomePanelRush::isShown = true;
        Input::Install(runtime);
        Physics::Install(runtime);
        settings = RunnerSettings::Load();
        runtime.RegisterScene(0, "Runner", [this](Scene& scene) { BuildRunnerScene(scene, settings); });
        runtime.LoadScene(0);
        runtime.Step();
        // A level length no tile id reaches exactly: every further tile is empty.
        GameManager::instance->lvLength = Curve::Constant(-1);
        MainCharacter::Instance->SetPoints(members);
        for (int i = 0; i < 120; ++i)
            Frame();
    }

    void Frame() {
        if (frame++ % kLaneChangeFrames == 0)
            keys.TapKey((frame / kLaneChangeFrames) % 2 ? Key::Left : Key::Right);
        runtime.Step();
    }

    Runtime runtime;
    ScriptedInput keys;
    RunnerSettings settings;
    long frame = 0;
};

void BM_RunnerFrame(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    RunnerWorld world(members);
    for (auto _ : state)
        world.Frame();
    if (MainCharacter::Instance->Points() != members) state.SkipWithError("the crowd changed size");
    // The lane changes really happened: one marker each.
    state.counters["markers"] = static_cast<double>(
        GameManager::instance->dynamicLevel->GetComponentsInChildren<LaneChangeTrigger>().size());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RunnerFrame)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
