// Sound clips and the library that finds them by name.
#include "engine/audio/audio_clip.h"

#include <cassert>
#include <functional>
#include <map>

namespace ck {

namespace {
// Keeps one map from name to clip for the whole process and fills clips with their samples. Named
// and Find share the map, which is built on first use; only Named adds to it, and nothing here
// removes an entry, so a clip in it lives at least as long as the map. Clips constructed directly
// do not enter it.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> library;
    return library;
}
}  // namespace

AudioClip::AudioClip(std::string n, float lengthSeconds) : name(std::move(n)), length(lengthSeconds) {}

AudioClip::AudioClip(std::string n, int rate, int channelCount, std::vector<float> data)
    : name(std::move(n)) {
    SetSamples(rate, channelCount, std::move(data));
}

void AudioClip::SetSamples(int rate, int channelCount, std::vector<float> data) {
    assert(rate > 0 && channelCount > 0 && data.size() % static_cast<std::size_t>(channelCount) == 0);
    sampleRate = rate;
    channels = channelCount;
    samples = std::move(data);
    // Length counts frames, not floats: 88200 samples in 2 channels at 44100 Hz are 44100 frames,
    // so 1 second.
    length =
        static_cast<float>(static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / rate);
}

std::shared_ptr<AudioClip> AudioClip::Named(std::string_view clipName) {
    if (clipName.empty()) return nullptr;
    auto& library = Library();
    auto it = library.find(clipName);
    if (it == library.end())
        it = library.emplace(std::string(clipName), std::make_shared<AudioClip>(std::string(clipName))).first;
    return it->second;
}

std::shared_ptr<AudioClip> AudioClip::Find(std::string_view clipName) {
    auto& library = Library();
    auto it = library.find(clipName);
    return it == library.end() ? nullptr : it->second;
}

}  // namespace ck
