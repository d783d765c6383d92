// The cost of one tween update with 1000 and 10000 tweens running.
//
// Value: float tweens handing their value to a setter. Scale: local-scale tweens on game objects (a weak
// reference resolved per step). Panel: sequences shaped like a panel's show, a fade and a scale at time 0
// and a callback at the end, counted as two tweens each. None of them ends during the run.
//   bench_tween [benchmark flags]
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr float Forever = 1e7f;  // seconds: longer than any run

class Group : public ck::Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

private:
    float alpha = 0;
};

void ReportPerTween(benchmark::State& state, int tweens) {
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(tweens),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Run(benchmark::State& state, int tweens) {
    ck::Tweens::Update(Frame, Frame);  // picks them up and reads their from-values
    for (auto _ : state)
        ck::Tweens::Update(Frame, Frame);
    ReportPerTween(state, tweens);
    ck::Tweens::KillAll();
}

void BM_Value(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(n));
    for (auto& v : values)
        ck::Tweens::Value(0.0f, 1.0f, Forever, [&v](float x) { v = x; });
    Run(state, n);
    benchmark::DoNotOptimize(values.data());
}

void BM_Scale(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ck::Scene scene("bench", 0);
    for (int i = 0; i < n; ++i)
        ck::Tweens::Scale(scene.CreateGameObject("o").GetTransform(), 2.0f, Forever)
            .SetEase(ck::Ease::OutBack);
    Run(state, n);
}

void BM_Panel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ck::Scene scene("bench", 0);
    int shown = 0;
    for (int i = 0; i < n / 2; ++i) {
        ck::GameObject& o = scene.CreateGameObject("panel");
        Group& group = o.AddComponent<Group>();
        ck::Tweens::NewSequence()
            .Insert(0, ck::Tweens::Fade(group, 1.0f, Forever))
            .Insert(0, ck::Tweens::Scale(o.GetTransform(), 1.0f, Forever).SetEase(ck::Ease::OutBack, 1.0f))
            .AppendCallback([&shown] { ++shown; })
            .SetTarget(group);
    }
    Run(state, n);
    benchmark::DoNotOptimize(shown);
}

BENCHMARK(BM_Value)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Scale)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Panel)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
