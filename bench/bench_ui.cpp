// The cost of the UI's per-frame walks over screens of 100 and 1000 elements, and of a label's fit.
//
// Layout: the canvas placing its tree (every frame). Raycast: the pointer's ray cast at a point over a
// button (every frame the pointer is held). The tree: panels of ten buttons, each a rounded image with
// a label, under a full-screen background; elements counted as rect transforms. Fit: breaking and
// sizing a two-line label whose text changes every time (a counter), so the cache never answers.
//   bench_ui [benchmark flags]
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace {

// `elements` rect transforms: a background, then panels of ten buttons with labels.
ck::Canvas& BuildScreen(ck::Scene& scene, int elements) {
    ck::RectTransform& root = ck::RectTransform::Create(scene, "Canvas");
    auto& canvas = root.GetGameObject().AddComponent<ck::Canvas>();
    root.GetGameObject().AddComponent<ck::CanvasScaler>();
    ck::RectTransform& background = ck::RectTransform::Create(scene, "Background", &root);
    background.FillParent();
    background.GetGameObject().AddComponent<ck::UiImage>();
    int made = 2;
    for (int p = 0; made < elements; ++p) {
        ck::RectTransform& panel = ck::RectTransform::Create(scene, "Panel", &root);
        panel.FillParent(40);
        panel.GetGameObject().AddComponent<ck::CanvasGroup>();
        ++made;
        for (int b = 0; b < 10 && made < elements; ++b) {
            ck::RectTransform& button = ck::RectTransform::Create(scene, "Button", &panel);
            button.SetAnchors({0.5f, 1}, {0.5f, 1});
            button.SetAnchoredPosition({0, -100.0f - 150.0f * b});
            button.SetSizeDelta({500, 120});
            button.GetGameObject().AddComponent<ck::UiImage>().SetSprite(ck::Sprite::RoundedRect(40));
            button.GetGameObject().AddComponent<ck::Button>();
            ++made;
            if (made >= elements) break;
            ck::RectTransform& label = ck::RectTransform::Create(scene, "Label", &button);
            label.FillParent(10);
            label.GetGameObject().AddComponent<ck::UiText>().SetText("Button");
            ++made;
        }
    }
    return canvas;
}

void ReportPerElement(benchmark::State& state, int elements) {
    state.counters["per_element"] =
        benchmark::Counter(static_cast<double>(elements),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Layout(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ck::Scene scene("bench", 0);
    ck::Canvas& canvas = BuildScreen(scene, n);
    for (auto _ : state)
        canvas.UpdateLayout();
    ReportPerElement(state, n);
}

void BM_Raycast(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ck::Scene scene("bench", 0);
    BuildScreen(scene, n);
    const glm::vec2 overFirstButton(540, 1920 - 40 - 100);
    std::size_t hits = 0;
    for (auto _ : state)
        hits += ck::EventSystem::RaycastAll(overFirstButton).size();
    benchmark::DoNotOptimize(hits);
    ReportPerElement(state, n);
}

void BM_TextFit(benchmark::State& state) {
    ck::Scene scene("bench", 0);
    ck::RectTransform& root = ck::RectTransform::Create(scene, "Label");
    root.SetSizeDelta({400, 200});
    auto& label = root.GetGameObject().AddComponent<ck::UiText>();
    label.SetMinFontSize(20);
    int n = 0;
    for (auto _ : state) {
        label.SetText("Collect " + std::to_string(++n) + " gems to open the next chest");
        benchmark::DoNotOptimize(label.Fit().lineCount);
    }
}

}  // namespace

BENCHMARK(BM_Layout)->Arg(100)->Arg(1000);
BENCHMARK(BM_Raycast)->Arg(100)->Arg(1000);
BENCHMARK(BM_TextFit);
BENCHMARK_MAIN();
