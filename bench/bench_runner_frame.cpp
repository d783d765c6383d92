// A frame of the dressed runner scene on the offscreen (software) renderer: a crowd of 200 or 2000 at
// 1080x1920 (and 540x960), with the game's post-processing pass on or off. The game steps between
// frames, so the crowd runs, poses and moves the camera as in play.
//
// The crowd stands in view: in play it runs in rows of three, so that past about sixty members the
// rows behind leave the picture and would cost the renderer nothing. Here the members run in one
// block across the track, ahead of the front member the camera follows, filling the picture.
//
// Counters: draw calls, triangles, instances and batches of the last frame; visible, the crowd
// members inside the camera's view; cpu ms, the main thread's CPU time in Render (culling,
// batching, text and the GL calls, before the frame is waited for: on the software renderer the
// driver shades vertices on this thread); prepare ms, the renderer's own share of it (culling,
// matrices, batching and text, without the GL calls), in CPU time; step ms, the CPU time of the game's
// step before the frame (physics, crowd, UI), and step+prepare ms the two together: the main thread's
// work per frame on a phone, whose GPU does the shading. All are means over the frames.
#include <benchmark/benchmark.h>

#include "bench/offscreen_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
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
#include "game/runner/main_member.h"
#include "game/runner/runner_scene.h"

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Lays the crowd out in a block of columns across the three lanes, row after row ahead of the front
// member; each member keeps its place because it runs towards its lane's centre plus its offset.
void CrowdInView(ck::MainCharacter& character) {
    const auto& team = character.team;
    const int columns = 25;
    const float across = 9.6f / (columns - 1), along = 0.4f;
    const ck::MainMember* front = team.front().Get();
    const glm::vec3 head = front->GetTransform().Position();
    for (std::size_t i = 0; i < team.size(); ++i) {
        ck::MainMember* m = team[i].Get();
        const int column = static_cast<int>(i % columns), row = static_cast<int>(i / columns);
        m->lane = 1;
        m->posXdelta = i == 0 ? 0.0f : -4.8f + across * column;
        const glm::vec3 at(m->posXdelta, head.y, head.z + along * row);
        m->GetTransform().SetPosition(at);
    }
}

// Members whose position is inside the main camera's view (a point test on the frustum planes).
int MembersInView(const ck::MainCharacter& character) {
    ck::Camera* camera = ck::Camera::Main();
    if (!camera) return 0;
    const glm::mat4 m = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    int n = 0;
    for (const auto& ref : character.team)
        if (const ck::MainMember* member = ref.Get()) {
            glm::vec4 clip = m * glm::vec4(member->GetTransform().Position() + glm::vec3(0, 0.9f, 0), 1.0f);
            if (clip.w > 0 && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w) ++n;
        }
    return n;
}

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
    CrowdInView(*ck::MainCharacter::Instance);
    runtime.Run(2);
    renderer.Render(runtime.ActiveScene());  // compiles the shaders, uploads the meshes
    renderer.Finish();

    double cpuMs = 0, prepareMs = 0, stepMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double stepStart = ThreadCpuMs();
        runtime.Step();
        stepMs += ThreadCpuMs() - stepStart;
        state.ResumeTiming();
        const double before = ThreadCpuMs();
        renderer.Render(runtime.ActiveScene());
        cpuMs += ThreadCpuMs() - before;
        prepareMs += renderer.Stats().prepareMilliseconds;
        renderer.Finish();
    }
    state.counters["visible"] = MembersInView(*ck::MainCharacter::Instance);
    const ck::FrameStats& stats = renderer.Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = stats.instances;
    state.counters["batches"] = stats.batches;
    const double frames = std::max<double>(static_cast<double>(state.iterations()), 1.0);
    state.counters["cpu ms"] = cpuMs / frames;
    state.counters["prepare ms"] = prepareMs / frames;
    state.counters["step ms"] = stepMs / frames;
    // What a phone's main thread does for a frame: the game's step and the renderer's submission.
    state.counters["step+prepare ms"] = (stepMs + prepareMs) / frames;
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
