// The real sound output: OpenAL Soft mixes every voice on a loopback device, and one SDL audio device
// pulls the mix in its callback.
//
// A loopback device mixes only when asked for samples, with no backend of its own: SDL's callback asks
// for each buffer it plays, and RenderSamples asks directly (tests, tools). With no sound card SDL's
// dummy driver pulls at the real rate and plays nothing; with Output::None nothing pulls and voices
// advance only through RenderSamples, which is how tests hear what was played.
//
// Voices are OpenAL sources, clips become OpenAL buffers on first play (one per clip, kept while the
// clip lives). A voice's gain is its volume, or 0 while muted, so a muted voice runs its course. Voices
// are centred: no positions, no distance attenuation. Main thread only, except that SDL's thread mixes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace ck {

class OpenALDevice : public AudioDevice {
public:
    enum class Output {
        None,      // no SDL device; only RenderSamples mixes
        Speakers,  // SDL's audio device (its dummy driver without a sound card)
    };
    struct Options {
        Output output = Output::Speakers;
        int sampleRate = 44100;  // with speakers, the rate SDL grants
    };

    // Throws AudioError when OpenAL cannot make a loopback device. A missing SDL device is not an error:
    // the device works as with Output::None (see HasOutput).
    explicit OpenALDevice(Options options);
    OpenALDevice() : OpenALDevice(Options{}) {}
    // Stops SDL's thread first, then every voice, then OpenAL's device and its threads.
    ~OpenALDevice() override;
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    // Starts a voice; a clip without samples starts none (the id reads not playing). When OpenAL has no
    // source left, the voice is dropped with a warning.
    VoiceId Play(const PlayRequest& request) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    // Mixes the next `frames` stereo frames of everything playing (interleaved left, right, in [-1, 1])
    // and advances every voice by them. With speakers these frames are taken from their stream.
    std::vector<float> RenderSamples(int frames);

    int SampleRate() const;
    static constexpr int Channels() { return 2; }
    // Whether an SDL device pulls the mix.
    bool HasOutput() const;
    // SDL's driver that pulls the mix ("pulseaudio", "alsa", "dummy" ...), or empty without one.
    std::string OutputDriver() const;
    // Voices that have not ended.
    std::size_t PlayingCount() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace ck
