// Muting a source by its setting and around ads.
#include "game/feedback/audio_mute.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"

namespace ck {

// Works out the mute afresh from the setting and the ad flag whenever either may have changed, so
// no handler has to restore an earlier state.
void AudioMute::Follow(Ref<AudioSource> source) {
    audioSource = std::move(source);
    subscriptions += SavableChanged::AddListener<&AudioMute::OnSavableChanged>(this);
    subscriptions += AdStarted::AddListener<&AudioMute::OnAdStarted>(this);
    subscriptions += AdFinished::AddListener<&AudioMute::OnAdFinished>(this);
    Apply();
}

void AudioMute::OnSavableChanged(const SavableChanged&) {
    Apply();
}

void AudioMute::OnAdStarted(const AdStarted&) {
    // Set before Apply, which reads it.
    adPlaying = true;
    Apply();
}

void AudioMute::OnAdFinished(const AdFinished&) {
    adPlaying = false;
    Apply();
}

void AudioMute::Apply() {
    AudioSource* source = audioSource.Get();
    if (!source) return;
    // Reading Value also initializes the savable, so a later assignment of a different value
    // raises SavableChanged and leads back here.
    const bool on = setting == Setting::Music ? GameSettings::Default().Get<MusicSettingSavable>()->Value()
                                              : GameSettings::Default().Get<AudioSettingSavable>()->Value();
    // A setting turned off during an ad keeps the source muted after AdFinished.
    source->SetMute(adPlaying || !on);
}

}  // namespace ck
