// A frame of the dressed runner scene on the offscreen (software) renderer: a crowd of 200 or 2000 at
// 1080x1920 (and 540x960), with the game's post-processing pass on or off. The game steps between
// frames, so the crowd runs, poses and moves the camera as in play. Counters: draw calls, triangles,
// instances and batches of the last frame.
#include <benchmark/benchmark.h>

#include "bench/offscreen_renderer.h"

#include <cstdlib>
#include <memory>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs_store.h"
#include "engine/render/render.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/rendering/game_postprocessing.h"
#include "game/runner/game_manager.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/main_character.h"
#include "game/runner/runner_scene.h"

namespace {

void RunnerFrame(benchmark::State& state) {
    const auto owned = OffscreenRenderer(state);
    if (!owned) return;
    auto& renderer = *owned;
    const int crowd = static_cast<int>(state.range(2));
    const bool post = state.range(3) != 0;
    std::unique_ptr<ck::GamePostprocessing> postprocessing;
    if (post) {
        postprocessing = ck::GamePostprocessing::Load();
        postprocessing->Attach(renderer);
    }

    ck::GameState::DiscardDefaultForTesting();
    ck::GameSettings::DiscardDefaultForTesting();
    ck::SetPreferences(ck::PrefsStore::InMemory());
    ck::GameManager::gameOn = true;
    ck::HomePanelRush::isShown = true;
    const ck::RunnerSettings settings = ck::RunnerSettings::Load();
    ck::Runtime runtime;
    ck::Input::Install(runtime);
    ck::Physics::Install(runtime);
    runtime.RegisterScene(0, "Runner", [&](ck::Scene& scene) { ck::BuildRunnerScene(scene, settings); });
    runtime.LoadScene(0);
    runtime.Run(30);  // the track ahead is built
    ck::MainCharacter::Instance->SetPoints(crowd);
    runtime.Run(10);
    renderer.Render(runtime.ActiveScene());  // compiles the shaders, uploads the meshes
    renderer.Finish();

    for (auto _ : state) {
        state.PauseTiming();
        runtime.Step();
        state.ResumeTiming();
        renderer.Render(runtime.ActiveScene());
        renderer.Finish();
    }
    const ck::FrameStats& stats = renderer.Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = stats.instances;
    state.counters["batches"] = stats.batches;
    if (postprocessing) postprocessing->Detach();
    ck::RenderSettings::Reset();
}
BENCHMARK(RunnerFrame)
    ->ArgNames({"w", "h", "crowd", "post"})
    ->Args({1080, 1920, 200, 0})
    ->Args({1080, 1920, 2000, 0})
    ->Args({1080, 1920, 2000, 1})
    ->Args({540, 960, 2000, 0})
    ->Args({540, 960, 2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
