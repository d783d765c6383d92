// Any bytes as a sound file: parsing must never crash, what it accepts must be a well-formed clip, and
// writing it back must read back the same samples.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/audio_error.h"
#include "engine/audio/wav_file.h"

namespace {

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ck::WavFile wav;
    try {
        wav = ck::WavFile::Parse(std::span<const std::uint8_t>(data, size), "fuzz.wav");
    } catch (const ck::AudioError&) {
        return 0;
    }
    Expect(wav.channels == 1 || wav.channels == 2);
    Expect(wav.sampleRate >= 8000 && wav.sampleRate <= 192000);
    Expect(!wav.samples.empty() && wav.samples.size() % static_cast<std::size_t>(wav.channels) == 0);
    Expect(wav.samples.size() * 2 <= size);
    for (float s : wav.samples)
        Expect(s >= -1.0f && s < 1.0f);
    const ck::WavFile again = ck::WavFile::Parse(wav.Encode(), "again.wav");
    Expect(again.sampleRate == wav.sampleRate && again.channels == wav.channels &&
           again.samples == wav.samples);
    return 0;
}
