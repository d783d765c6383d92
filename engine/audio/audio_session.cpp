// Choosing the sound output for a run and loading the shipped clips.
#include "engine/audio/audio_session.h"

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_error.h"
#include "engine/audio/openal_device.h"
#include "engine/core/log.h"

namespace ck {

// Sets up sound for one run: loads the clips, then, unless headless, tries to install an OpenAL
// device and otherwise leaves the current one in place with a warning. The device member stays
// null unless the install was reached, which is how the destructor knows whether there is anything
// to undo.
AudioSession::AudioSession(Mode mode) : AudioSession(mode, AudioClipLoader::SoundsDir()) {}

AudioSession::AudioSession(Mode mode, const std::filesystem::path& soundsDir) {
    // Loading stands outside the try, so a malformed sound file reaches the caller, while an
    // AudioError from creating the device is only logged.
    clips = AudioClipLoader::LoadFolder(soundsDir);
    Log("audio")->debug("{} clips loaded from {}", clips.size(), soundsDir.string());
    if (mode == Mode::Headless) return;
    try {
        auto openal = std::make_shared<OpenALDevice>(OpenALDevice::Options{OpenALDevice::Output::Speakers});
        if (!openal->HasOutput()) {
            Log("audio")->warn("no sound output could be opened: the game runs silent");
            return;
        }
        device = std::move(openal);
        previous = AudioDevice::Install(device);
    } catch (const AudioError& e) {
        Log("audio")->warn("no sound: {}", e.what());
    }
}

AudioSession::~AudioSession() {
    // A device that someone else installed later stays current.
    if (device && AudioDevice::CurrentShared() == device) AudioDevice::Install(previous);
}

}  // namespace ck
