// Frame time of an instanced crowd on the offscreen (software) renderer, with the frame's counters.
//
// A portrait runner view: a track of boxes, a crowd of capsules with per-member colours from property
// blocks and a count above it; every frame the crowd moves a little so the transforms change. Counters:
// draw calls, batches, instances and triangles of the last frame; prepare ms, the renderer's own main-
// thread CPU time per frame (culling, matrices, batching, text; no GL calls).
#include <benchmark/benchmark.h>

#include "bench/offscreen_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/core.h"
#include "engine/render/render.h"

namespace {

struct CrowdScene {
    ck::Scene scene{"Bench", 0};
    std::vector<ck::Transform*> members;

    explicit CrowdScene(int count) {
        auto& cam = scene.CreateGameObject("Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 14, -14});
        cam.GetTransform().SetEulerAngles({38, 0, 0});
        cam.AddComponent<ck::Camera>().SetBackgroundColor({0.55f, 0.8f, 0.98f, 1});
        scene.CreateGameObject("Sun").AddComponent<ck::Light>();
        auto track = ck::Material::Lit({0.96f, 0.78f, 0.45f, 1});
        for (int tile = 0; tile < 8; ++tile) {
            auto& t = scene.CreateGameObject("Tile");
            t.GetTransform().SetPosition({0, -0.25f, tile * 10.0f + 5});
            t.GetTransform().SetLocalScale({10.5f, 0.5f, 9.8f});
            t.AddComponent<ck::MeshRenderer>(ck::PrimitiveType::Box, track);
        }
        auto body = ck::Material::Lit({1, 1, 1, 1});
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            auto& m = scene.CreateGameObject("Member");
            float spacing = 9.0f / static_cast<float>(side);
            m.GetTransform().SetPosition({(static_cast<float>(i % side) - side * 0.5f) * spacing, 0.5f,
                                          4.0f + static_cast<float>(i / side) * spacing});
            m.GetTransform().SetLocalScale(glm::vec3(std::min(0.5f, spacing)));
            auto& r = m.AddComponent<ck::MeshRenderer>(ck::PrimitiveType::Capsule, body);
            ck::MaterialPropertyBlock block;
            block.SetColor("_BaseColor",
                           i % 9 == 0 ? glm::vec4(1, 0.5f, 0.1f, 1) : glm::vec4(0.2f, 0.55f, 1, 1));
            r.SetPropertyBlock(block);
            members.push_back(&m.GetTransform());
        }
        auto& label = scene.CreateGameObject("Count");
        label.GetTransform().SetPosition({0, 3, 6});
        label.AddComponent<ck::TextMesh>().SetText(std::to_string(count));
    }

    void Move(int frame) {
        float dz = 0.01f * static_cast<float>(frame % 2 == 0 ? 1 : -1);
        for (auto* t : members)
            t->Translate({0, 0, dz});
    }
};

void RenderCrowd(benchmark::State& state) {
    const auto owned = OffscreenRenderer(state);
    if (!owned) return;
    auto& renderer = *owned;
    const int count = static_cast<int>(state.range(2));
    CrowdScene crowd(count);
    renderer.Render(crowd.scene);  // compiles the shaders, uploads the meshes
    renderer.Finish();
    int frame = 0;
    double prepareMs = 0;
    for (auto _ : state) {
        crowd.Move(frame++);
        renderer.Render(crowd.scene);
        prepareMs += renderer.Stats().prepareMilliseconds;
        renderer.Finish();
    }
    const ck::FrameStats& s = renderer.Stats();
    state.counters["prepare ms"] = prepareMs / std::max<double>(static_cast<double>(state.iterations()), 1.0);
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["batches"] = s.batches;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = static_cast<double>(s.triangles);
}

BENCHMARK(RenderCrowd)
    ->ArgNames({"w", "h", "crowd"})
    ->Args({540, 960, 200})
    ->Args({540, 960, 2000})
    ->Args({1080, 1920, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
