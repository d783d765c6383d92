// The cost of mixing: one SDL buffer (1024 frames, about 23 ms at 44.1 kHz) rendered from the loopback
// device with 1 to 128 looping voices of the shipped sounds playing, and loading every shipped sound.
//   bench_audio [benchmark flags]
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace {

void BM_RenderBuffer(benchmark::State& state) {
    ck::SetLogLevel("warn");
    const std::vector<std::string> names = ck::AudioClipLoader::LoadFolder(ck::AudioClipLoader::SoundsDir());
    ck::OpenALDevice device({ck::OpenALDevice::Output::None, 44100});
    const auto voices = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < voices; ++i) {
        ck::PlayRequest request{ck::AudioClip::Find(names[i % names.size()]), {}, "bench", {}, true};
        request.settings.loop = true;
        request.settings.volume = 0.1f;
        request.settings.pitch = 0.9f + 0.2f * static_cast<float>(i % 5) / 4;  // resampled, as responders are
        device.Play(request);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(device.RenderSamples(1024));
    state.counters["voices"] = static_cast<double>(device.PlayingCount());
}
BENCHMARK(BM_RenderBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_LoadShippedSounds(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ck::AudioClipLoader::LoadFolder(ck::AudioClipLoader::SoundsDir()));
}
BENCHMARK(BM_LoadShippedSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
