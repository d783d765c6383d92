// The cost of destroying objects in a big scene, and of tearing a big scene down.
//
// Every object carries three components that update each frame. DestroyMany: 10% of the objects,
// spread over the scene, are destroyed in one frame; the time is that whole frame (updates of all the
// others included). DestroyManyChildren: the same with every object a child of one root, as a crowd
// under its leader. SceneTeardown / SceneTeardownChildren: destroying the scene (OnDisable and
// OnDestroy for everything). Scene set-up is not timed.
//   bench_scene [benchmark flags]
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"

namespace {

int ticks = 0;

class Mover : public ck::Component {
protected:
    void Update() override { ++ticks; }
};
class Looker : public ck::Component {
protected:
    void Update() override { ++ticks; }
};
class Counter : public ck::Component {
protected:
    void LateUpdate() override { ++ticks; }
};

// n objects of three components each; under one root when asked.
std::vector<ck::GameObject*> Populate(ck::Scene& scene, int n, bool underRoot) {
    ck::Transform* root = underRoot ? &scene.CreateGameObject("Root").GetTransform() : nullptr;
    std::vector<ck::GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& go = scene.CreateGameObject("o", root);
        go.AddComponent<Mover>();
        go.AddComponent<Looker>();
        go.AddComponent<Counter>();
        objects.push_back(&go);
    }
    return objects;
}

void DestroyMany(benchmark::State& state, bool underRoot) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ck::Runtime runtime;
        std::vector<ck::GameObject*> objects;
        runtime.RegisterScene(0, "bench", [&](ck::Scene& scene) { objects = Populate(scene, n, underRoot); });
        runtime.LoadScene(0);
        runtime.Step();  // everything started
        auto begin = std::chrono::steady_clock::now();
        auto& scene = runtime.ActiveScene();
        for (std::size_t i = 0; i < objects.size(); i += 10)
            scene.Destroy(*objects[i]);
        runtime.Step();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    benchmark::DoNotOptimize(ticks);
}

void SceneTeardown(benchmark::State& state, bool underRoot) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto scene = std::make_unique<ck::Scene>("bench", 0);
        Populate(*scene, n, underRoot);
        scene->RunStarts();
        auto begin = std::chrono::steady_clock::now();
        scene.reset();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}

void BM_DestroyMany(benchmark::State& state) {
    DestroyMany(state, false);
}
void BM_DestroyManyChildren(benchmark::State& state) {
    DestroyMany(state, true);
}
void BM_SceneTeardown(benchmark::State& state) {
    SceneTeardown(state, false);
}
void BM_SceneTeardownChildren(benchmark::State& state) {
    SceneTeardown(state, true);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

}  // namespace

BENCHMARK(BM_DestroyMany)->Apply(Sizes);
BENCHMARK(BM_DestroyManyChildren)->Apply(Sizes);
BENCHMARK(BM_SceneTeardown)->Apply(Sizes);
BENCHMARK(BM_SceneTeardownChildren)->Apply(Sizes);

BENCHMARK_MAIN();
