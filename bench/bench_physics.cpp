// The runner's physics load: a crowd of kinematic capsules running through a track of static triggers.
//
// BM_CrowdStep/<members>/<solid>/<self>: one frame with one physics step, the crowd moved by its
// transforms first. Members are kinematic bodies with a capsule, a trigger (solid 0) or solid
// (solid 1); with self 1 the crowd's layer also pairs with itself. 300 static box triggers stand in
// three lanes along the track, as gates, enemy groups and speed zones would. Counters: p50 and p99
// of the step in ms, and trigger enters per step (the work the crowd really causes).
// BM_Raycast and BM_OverlapSphere query the same world with 2000 members and triggers.
//   bench_physics [benchmark flags]
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/crowd_track.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "game/runner/runner_geometry.h"

namespace {

using namespace ck;

constexpr int kCrowdLayer = 8;
constexpr float kSpeed = 10.0f;

class EnterCounter : public Component {
public:
    explicit EnterCounter(long& count) : count(count) {}
    void OnTriggerEnter(Collider&) override { ++count; }
    long& count;
};

struct Track {
    explicit Track(int members, bool solid, bool selfCollide) : runtime(Options()) {
        Physics::Install(runtime);
        runtime.RegisterScene(0, "track", [](Scene&) {});
        runtime.LoadScene(0);
        Scene& scene = runtime.ActiveScene();
        if (!selfCollide) Physics::IgnoreLayerCollision(kCrowdLayer, kCrowdLayer);
        // The crowd: rows of three, one unit apart, as the runner's formation stands.
        Random::InitState(7);
        for (int i = 0; i < members; ++i) {
            auto& go = scene.CreateGameObject("member");
            go.SetLayer(kCrowdLayer);
            float x = (i % 3 - 1) * runner_geometry::kLaneWidth + (Random::Value() - 0.5f) * 0.3f;
            float z = -(i / 3) * 1.0f + (Random::Value() - 0.5f) * 0.4f;
            go.GetTransform().SetPosition(glm::vec3(x, 1.0f, z));
            go.AddComponent<Rigidbody>().SetIsKinematic(true);
            auto& capsule = go.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.8f);
            capsule.SetIsTrigger(!solid);
            crowd.push_back(&go.GetTransform());
        }
        // The track ahead and under the crowd, so that members keep running into triggers.
        for (const bench::TrackTrigger& trigger : bench::TrackTriggers(members)) {
            auto& go = scene.CreateGameObject("trigger");
            go.GetTransform().SetPosition(trigger.center);
            auto& box = go.AddComponent<BoxCollider>();
            box.SetSize(trigger.size);
            box.SetIsTrigger(true);
            go.AddComponent<EnterCounter>(enters);
        }
        runtime.Step();
        enters = 0;
    }
    static Runtime::Options Options() {
        Runtime::Options o;
        o.frameTime = 0.02f;
        o.fixedDeltaTime = 0.02f;
        return o;
    }
    void Advance() {
        glm::vec3 step(0, 0, kSpeed * 0.02f);
        for (auto* t : crowd)
            t->SetPosition(t->Position() + step);
        runtime.Step();
    }

    Runtime runtime;
    std::vector<Transform*> crowd;
    long enters = 0;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    std::nth_element(values.begin(), values.begin() + i, values.end());
    return values[i];
}

void BM_CrowdStep(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        track.Advance();
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        ms.push_back(elapsed.count() * 1e3);
    }
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["enters/step"] = static_cast<double>(track.enters) / std::max<std::size_t>(ms.size(), 1);
    state.counters["objects"] = Physics::BodyCount();
}
BENCHMARK(BM_CrowdStep)
    ->ArgNames({"members", "solid", "self"})
    ->Args({500, 0, 0})
    ->Args({2000, 0, 0})
    ->Args({500, 1, 0})
    ->Args({2000, 1, 0})
    ->Args({2000, 0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

std::unique_ptr<Track> QueryWorld() {
    auto track = std::make_unique<Track>(2000, false, false);
    for (int i = 0; i < 10; ++i)
        track->Advance();
    return track;
}

// A pick straight down onto the crowd (range 0), and a 30-unit ray along a lane through it (range 1).
void BM_Raycast(benchmark::State& state) {
    auto track = QueryWorld();
    bool along = state.range(0) == 1;
    glm::vec3 origin = along ? glm::vec3(0, 1, -60) : glm::vec3(0.2f, 20, -50);
    glm::vec3 direction = along ? glm::vec3(0, 0, 1) : glm::vec3(0, -1, 0);
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits += Physics::Raycast(origin, direction, hit, 30.0f);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = hits > 0;
}
BENCHMARK(BM_Raycast)->ArgName("along")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    auto track = QueryWorld();
    int found = 0;
    for (auto _ : state) {
        found = Physics::OverlapSphereCount(glm::vec3(0, 1, -10), 2.0f);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
