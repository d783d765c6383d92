// The sound output behind every AudioSource: starts, changes and stops voices.
//
// A voice is one playback of one clip. Sources start a voice per Play or PlayOneShot and keep changing
// it while it sounds (a mute or volume change reaches clips already playing). The process has one
// current device; headless it is a NullAudioDevice, the window installs a real one. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace ck {

class AudioClip;

// 0 is no voice.
using VoiceId = std::uint64_t;

// What a source applies to its voices; a device applies changes at once.
struct VoiceSettings {
    float volume = 1.0f;  // 0 .. 1, already scaled for a one-shot
    float pitch = 1.0f;   // playback rate; also shortens or lengthens the voice
    bool muted = false;   // a muted voice still runs its course, silently
    bool loop = false;
};

struct PlayRequest {
    std::shared_ptr<AudioClip> clip;  // never null
    ObjectId source;                  // the AudioSource
    std::string sourceObject;         // name of the source's game object, for logs and records
    VoiceSettings settings;
    bool oneShot = false;  // PlayOneShot: overlaps whatever else the source plays
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual VoiceId Play(const PlayRequest& request) = 0;
    virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False once the voice was stopped or reached the end of its clip; unknown ids read false.
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // The current device; a NullAudioDevice until another is installed.
    static AudioDevice& Current();
    static std::shared_ptr<AudioDevice> CurrentShared();
    // Makes `device` current (nullptr: a fresh NullAudioDevice) and returns the previous one. Voices
    // started on the previous device are forgotten by their sources.
    static std::shared_ptr<AudioDevice> Install(std::shared_ptr<AudioDevice> device);
};

}  // namespace ck
