// The game's sound for one run of the program: the output device and the shipped clips.
//
//   ck::AudioSession audio(ck::AudioSession::Mode::Speakers);  // before the scene loads
//
// Speakers installs an OpenALDevice pulled by SDL (its dummy driver without a sound card). When OpenAL
// cannot mix, or no SDL device at all opens, the headless device stays, with one line in the log:
// nothing would be heard and voices would never end. Headless keeps the NullAudioDevice. Both load
// every WAV of the sounds folder into the clip library first, so clip lengths are real either way.
// The destructor puts back the device that was current before, so OpenAL and SDL shut down while the
// program still runs, not among the static destructors.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ck {

class AudioDevice;
class OpenALDevice;

class AudioSession {
public:
    enum class Mode { Headless, Speakers };

    // Throws AudioError naming the sound file that is malformed.
    explicit AudioSession(Mode mode);
    AudioSession(Mode mode, const std::filesystem::path& soundsDir);
    ~AudioSession();
    AudioSession(const AudioSession&) = delete;
    AudioSession& operator=(const AudioSession&) = delete;

    // The installed OpenAL device, or nullptr when the headless device plays.
    OpenALDevice* Device() const { return device.get(); }
    // The names of the clips loaded, in name order.
    const std::vector<std::string>& Clips() const { return clips; }

private:
    std::vector<std::string> clips;
    std::shared_ptr<OpenALDevice> device;
    std::shared_ptr<AudioDevice> previous;
};

}  // namespace ck
