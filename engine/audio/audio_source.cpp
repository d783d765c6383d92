// Playing clips on a source and keeping its voices in step with its settings.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ck {

// Starts voices on the current sound device for one source and pushes changed settings to the
// voices it still tracks. The setters here store a value and call ApplySettings; Play and
// PlayOneShot pass CanPlay and StartingDevice before they ask for a voice. A voice id means
// something only on the device that issued it, so the source remembers that device weakly and
// compares it with the current one before using an id.
void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetPitch(float value) {
    // The floor above zero keeps a voice advancing; at pitch 0 one that does not loop would never
    // reach its end.
    pitch = std::clamp(value, 0.01f, 3.0f);
    ApplySettings();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplySettings();
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    ApplySettings();
}

VoiceSettings AudioSource::MainSettings() const {
    return VoiceSettings{volume, pitch, mute, loop};
}

VoiceSettings AudioSource::OneShotSettings(float volumeScale) const {
    // The clamp applies to the product: volume 0.8 with scale 2 gives 1.0, not 1.6. A one-shot
    // does not loop even when the source does.
    return VoiceSettings{std::clamp(volume * volumeScale, 0.0f, 1.0f), pitch, mute, false};
}

AudioDevice* AudioSource::VoiceDevice() const {
    auto current = AudioDevice::CurrentShared();
    // Before the first play, or once the old device is destroyed, lock() gives null, which cannot
    // equal the current device.
    return device.lock() == current ? current.get() : nullptr;
}

AudioDevice& AudioSource::StartingDevice() {
    // Old ids are dropped before the new device is recorded, since it may hand out the same
    // numbers for other voices.
    if (!VoiceDevice()) {
        mainVoice = 0;
        oneShots.clear();
        device = AudioDevice::CurrentShared();
    }
    return AudioDevice::Current();
}

PlayRequest AudioSource::Request(std::shared_ptr<AudioClip> c, const VoiceSettings& settings,
                                 bool oneShot) const {
    return PlayRequest{std::move(c), Id(), GetGameObject().Name(), settings, oneShot};
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log("audio")->warn("{} on '{}': the audio source is not active and enabled", what,
                       GetGameObject().Name());
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    AudioDevice& out = StartingDevice();
    if (mainVoice) out.Stop(mainVoice);
    mainVoice = out.Play(Request(clip, MainSettings(), false));
}

void AudioSource::Stop() {
    if (AudioDevice* out = VoiceDevice()) {
        if (mainVoice) out->Stop(mainVoice);
        for (const OneShot& shot : oneShots)
            out->Stop(shot.voice);
    }
    mainVoice = 0;
    oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    AudioDevice* out = VoiceDevice();
    return out && mainVoice && out->IsPlaying(mainVoice);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot || !CanPlay("PlayOneShot")) return;
    AudioDevice& out = StartingDevice();
    // Pruning finished one-shots here keeps the list from growing on a source that fires them
    // steadily.
    std::erase_if(oneShots, [&](const OneShot& s) { return !out.IsPlaying(s.voice); });
    oneShots.push_back(
        OneShot{out.Play(Request(std::move(shot), OneShotSettings(volumeScale), true)), volumeScale});
}

void AudioSource::ApplySettings() {
    AudioDevice* out = VoiceDevice();
    if (!out) return;
    if (mainVoice) out->Update(mainVoice, MainSettings());
    std::erase_if(oneShots, [&](const OneShot& s) { return !out->IsPlaying(s.voice); });
    // The scale was stored unclamped, so each change is worked out afresh: scale 2 gives 1.0 at
    // volume 0.8 and 0.6 at volume 0.3.
    for (const OneShot& shot : oneShots)
        out->Update(shot.voice, OneShotSettings(shot.volumeScale));
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Harmless after OnDisable, because Stop has already cleared the ids.
    Stop();
}

}  // namespace ck
