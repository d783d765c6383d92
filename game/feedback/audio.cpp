// Playing a responder's clips, and muting them by the sound setting and around ads.
#include "game/feedback/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_name.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"

namespace ck {

void Audio::Awake() {
    audioSource = &GetGameObject().AddComponent<AudioSource>();
    SavableChanged::AddListener<&Audio::OnSavableChanged>(this);
    AdStarted::AddListener<&Audio::OnAdStarted>(this);
    AdFinished::AddListener<&Audio::OnAdFinished>(this);
    ApplySettings();
}

void Audio::OnDestroy() {
    SavableChanged::RemoveListener<&Audio::OnSavableChanged>(this);
    AdStarted::RemoveListener<&Audio::OnAdStarted>(this);
    AdFinished::RemoveListener<&Audio::OnAdFinished>(this);
}

void Audio::Play(int index) {
    if (audioClips.empty()) return;
    const int count = static_cast<int>(audioClips.size());
    if (index < 0) index = Random::Range(0, count);
    if (index >= count) {
        Log("audio")->warn("{} on '{}': no clip {} among {}", TypeNameOf(*this), GetGameObject().Name(),
                           index, count);
        return;
    }
    const std::shared_ptr<AudioClip>& clip = audioClips[static_cast<std::size_t>(index)];
    AudioSource* source = audioSource.Get();
    if (!clip || !source) return;
    source->SetPitch(1.0f + Random::Range(-pitchVariation, pitchVariation));
    source->SetVolume(volume);
    source->PlayOneShot(clip);
}

void Audio::OnSavableChanged(const SavableChanged&) {
    ApplySettings();
}

void Audio::OnAdStarted(const AdStarted&) {
    adPlaying = true;
    ApplySettings();
}

void Audio::OnAdFinished(const AdFinished&) {
    adPlaying = false;
    ApplySettings();
}

void Audio::ApplySettings() {
    AudioSource* source = audioSource.Get();
    if (!source) return;
    source->SetMute(adPlaying || !GameSettings::Default().Get<AudioSettingSavable>()->Value());
}

}  // namespace ck
