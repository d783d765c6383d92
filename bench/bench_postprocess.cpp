// Frame time of the post-processing pass on the offscreen (software) renderer: a portrait runner view
// drawn with the pass off, with the shipped effect settings (assets/data/postprocess.json), and with
// every effect on (high-quality bloom, two blur iterations). Counters: draw calls of the last frame
// (blits included).
#include <benchmark/benchmark.h>

#include "bench/offscreen_renderer.h"
#include "tests/support/demo_track.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "game/rendering/game_postprocessing.h"

namespace {

// Times Render plus Finish on one fixed scene while the mode argument decides what is attached to
// the renderer. RenderWithPostprocess builds the scene, loads and attaches the pass unless the
// mode is Off, draws two untimed frames and then runs the timed loop. The scene never changes
// between frames, so runs of the same size differ only by the pass and its settings.
enum Mode { Off = 0, Shipped = 1, Everything = 2 };

struct RunnerView {
    ck::Scene scene{"Bench", 0};

    RunnerView() {
        ck::testing::AddDemoTrack(scene);
        auto body = ck::Material::Lit({0.2f, 0.55f, 1, 1});
        auto head = ck::Material::Lit({1, 0.86f, 0.72f, 1});
        for (int i = 0; i < 200; ++i) {
            // Rows of 14 centred on x = 0: columns 0 and 13 land at -3.9 and 3.9. Member 199 is
            // column 3 of row 14, at x = -2.1, z = 12.4, so the last row holds only four.
            const float x = (static_cast<float>(i % 14) - 6.5f) * 0.6f,
                        z = 4 + static_cast<float>(i / 14) * 0.6f;
            Piece(ck::PrimitiveType::Capsule, {x, 0.5f, z}, glm::vec3(0.4f), body);
            Piece(ck::PrimitiveType::Sphere, {x, 1.1f, z}, glm::vec3(0.34f), head);
        }
        auto& count = scene.CreateGameObject("Count");
        count.GetTransform().SetPosition({0, 3.2f, 6.8f});
        count.GetTransform().SetEulerAngles({35, 0, 0});
        count.AddComponent<ck::TextMesh>().SetText("200");
    }

    void Piece(ck::PrimitiveType type, glm::vec3 at, glm::vec3 scale,
               std::shared_ptr<ck::Material> material) {
        ck::testing::Piece(scene, "Piece", type, at, scale, std::move(material));
    }
};

void EveryEffect(ck::MobilePostprocessingSettings& s) {
    s.bloomSettings.enabled = true;
    s.bloomSettings.quality = ck::BloomSettings::BloomQuality::High;
    s.blurSettings.enabled = true;
    s.blurSettings.iterations = 2;
    // These five need only the enabled flag of their common base, so one loop serves them; their
    // other values stay as constructed.
    for (ck::PostprocessSettings* r : std::initializer_list<ck::PostprocessSettings*>{
             &s.chromaticAbberationSettings, &s.adjustmentsSettings, &s.grainSettings, &s.outlineSettings,
             &s.vignetteSettings})
        r->enabled = true;
}

void RenderWithPostprocess(benchmark::State& state) {
    const auto owned = OffscreenRenderer(state);
    if (!owned) return;
    auto& renderer = *owned;
    const auto mode = static_cast<Mode>(state.range(2));
    RunnerView view;
    // Declared after the renderer and the scene, so it is destroyed before both.
    std::unique_ptr<ck::GamePostprocessing> post;
    if (mode != Off) {
        post = ck::GamePostprocessing::Load();
        // Replaces the loaded settings before the pass is attached, so even the warm-up frames use
        // every effect.
        if (mode == Everything) {
            auto settings = std::make_shared<ck::MobilePostprocessingSettings>();
            EveryEffect(*settings);
            post->Feature().SetNewPostprocessingValues(settings);
        }
        post->Attach(renderer);
    }
    for (int i = 0; i < 2; ++i)  // compiles the shaders, fills the pool, turns the depth texture on
        renderer.Render(view.scene);
    renderer.Finish();
    for (auto _ : state) {
        renderer.Render(view.scene);
        renderer.Finish();
    }
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
}

// Two products give six runs, three modes per size; a single product over both widths and heights
// would add mixed sizes such as 540 by 1920.
BENCHMARK(RenderWithPostprocess)
    ->ArgNames({"w", "h", "mode"})
    ->ArgsProduct({{540}, {960}, {Off, Shipped, Everything}})
    ->ArgsProduct({{1080}, {1920}, {Off, Shipped, Everything}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
