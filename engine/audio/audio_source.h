// A component that plays clips: one main clip (Play, Stop, Loop) and any number of overlapping one-shots.
//
// Volume, pitch and mute apply to everything the source is playing, also to voices already sounding;
// a one-shot plays at Volume() x its volume scale. A muted source still starts its clips, silently.
// Only a source that is active and enabled plays; disabling or destroying it stops all its voices.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace ck {

class AudioClip;

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    // Does not stop a clip that is playing; the next Play starts the new one.
    void SetClip(std::shared_ptr<AudioClip> value) { clip = std::move(value); }

    float Volume() const { return volume; }
    void SetVolume(float value);  // clamped to [0, 1]
    float Pitch() const { return pitch; }
    void SetPitch(float value);  // clamped to [0.01, 3]
    bool Mute() const { return mute; }
    void SetMute(bool value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    // Plays Clip() each time the source becomes enabled (the scene's music, say).
    bool PlayOnEnable() const { return playOnEnable; }
    void SetPlayOnEnable(bool value) { playOnEnable = value; }

    // (Re)starts Clip() from its beginning; nothing without a clip.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Whether the main clip is sounding (one-shots do not count).
    bool IsPlaying() const;
    // Plays `clip` once over whatever the source plays, at Volume() x volumeScale; nothing for nullptr.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    VoiceSettings MainSettings() const;
    VoiceSettings OneShotSettings(float volumeScale) const;
    // The device this source's voices live on; nullptr once another device was installed.
    AudioDevice* VoiceDevice() const;
    // The current device, forgetting voices left on a previous one.
    AudioDevice& StartingDevice();
    PlayRequest Request(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings, bool oneShot) const;
    void ApplySettings();
    bool CanPlay(const char* what) const;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnEnable = false;

    std::weak_ptr<AudioDevice> device;
    VoiceId mainVoice = 0;
    std::vector<OneShot> oneShots;
};

}  // namespace ck
