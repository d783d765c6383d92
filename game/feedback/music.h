// The background music: silent while the player's music setting is off or an ad plays.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class AudioSource;
class SavableChanged;
class AdStarted;
class AdFinished;

// Plays whatever the scene set on the AudioSource of its own object (clip, loop, play on enable); it
// only mutes and unmutes that source. It applies MusicSettingSavable on creation and on every
// SavableChanged. AdStarted mutes the source whatever the setting, until the next AdFinished: a stored
// value changing during the ad (a reward, say) is applied when the ad is over, so the music does not
// come back over the ad.
class Music : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSavableChanged(const SavableChanged& e);
    void OnAdStarted(const AdStarted& e);
    void OnAdFinished(const AdFinished& e);
    void ApplySettings();

    Ref<AudioSource> audioSource;
    bool adPlaying = false;
};

}  // namespace ck
