// The offscreen renderer the drawing benchmarks share: state.range(0) x state.range(1) pixels on Mesa's
// software rasterizer (four threads unless LP_NUM_THREADS says otherwise), no vsync. Null, with the
// benchmark skipped and the reason given, when no GL context can be made.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/render/renderer.h"

inline std::unique_ptr<ck::Renderer> OffscreenRenderer(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "4", 0);
    ck::Renderer::Options options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.offscreen = true;
    options.vsync = false;
    auto created = ck::Renderer::Create(options);
    if (!created.renderer) state.SkipWithError(("no GL context: " + created.error).c_str());
    return std::move(created.renderer);
}
