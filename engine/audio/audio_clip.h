// A sound clip: a name, a length and (once loaded) its samples; shared by every source that plays it.
//
// Clips are found by name in one process-wide library. Named() hands out the one clip of a name,
// creating it silent and empty on first use, so scene data can refer to sounds before (or without) any
// sound file being loaded; a loader later fills the same clip in place with SetSamples, and everyone
// already holding it hears the samples. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class AudioClip {
public:
    // A clip without samples that lasts `lengthSeconds` (headless runs and tests).
    explicit AudioClip(std::string name, float lengthSeconds = 0.0f);
    // Interleaved samples in [-1, 1].
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    // Seconds at pitch 1.
    float Length() const { return length; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    const std::vector<float>& Samples() const { return samples; }
    bool HasSamples() const { return !samples.empty(); }
    // Replaces the samples (and so the length). Not while a device is playing the clip.
    void SetSamples(int sampleRate, int channels, std::vector<float> samples);

    // The library's clip of this name, created empty if there is none yet. An empty name is no clip.
    static std::shared_ptr<AudioClip> Named(std::string_view name);
    // The library's clip of this name, or nullptr.
    static std::shared_ptr<AudioClip> Find(std::string_view name);

private:
    std::string name;
    float length = 0.0f;
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

}  // namespace ck
