// Muting the music by its setting and around ads.
#include "game/feedback/music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"

namespace ck {

void Music::Awake() {
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) Log("audio")->warn("Music on '{}' has no AudioSource", GetGameObject().Name());
    SavableChanged::AddListener<&Music::OnSavableChanged>(this);
    AdStarted::AddListener<&Music::OnAdStarted>(this);
    AdFinished::AddListener<&Music::OnAdFinished>(this);
    ApplySettings();
}

void Music::OnDestroy() {
    SavableChanged::RemoveListener<&Music::OnSavableChanged>(this);
    AdStarted::RemoveListener<&Music::OnAdStarted>(this);
    AdFinished::RemoveListener<&Music::OnAdFinished>(this);
}

void Music::OnSavableChanged(const SavableChanged&) {
    ApplySettings();
}

void Music::OnAdStarted(const AdStarted&) {
    adPlaying = true;
    ApplySettings();
}

void Music::OnAdFinished(const AdFinished&) {
    adPlaying = false;
    ApplySettings();
}

void Music::ApplySettings() {
    AudioSource* source = audioSource.Get();
    if (!source) return;
    source->SetMute(adPlaying || !GameSettings::Default().Get<MusicSettingSavable>()->Value());
}

}  // namespace ck
