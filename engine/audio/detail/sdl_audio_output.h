// One SDL audio device that pulls interleaved stereo floats from a render function on SDL's thread.
//
// Opening tries SDL's usual drivers first; when none opens a device (no sound card) it falls back to
// SDL's "dummy" driver, which consumes samples at the real rate and plays nothing, so the mix still
// advances in real time. Internal to engine/audio.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ck::detail {

class SdlAudioOutput {
public:
    // Fills `frames` stereo frames at `out`; called on SDL's audio thread.
    using Render = std::function<void(float* out, int frames)>;

    // Opens a device near `sampleRate`, paused; nullptr (with the reason logged) when not even the dummy
    // driver opens one. `render` is first called after Resume(), at SampleRate().
    static std::unique_ptr<SdlAudioOutput> Open(int sampleRate, Render render);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int SampleRate() const { return sampleRate; }
    const std::string& Driver() const { return driver; }
    // Starts pulling (devices open paused so the caller can finish setting up).
    void Resume();
    // Keeps SDL's thread out of `render` while the returned guard lives.
    class Lock {
    public:
        explicit Lock(const SdlAudioOutput* output);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::uint32_t device;
    };

private:
    SdlAudioOutput() = default;
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    Render render;
    std::uint32_t device = 0;
    int sampleRate = 0;
    std::string driver;
};

}  // namespace ck::detail
