// The background music: silent while the player's music setting is off or an ad plays.
#pragma once

#include "engine/core/component.h"
#include "game/feedback/audio_mute.h"

namespace ck {

// Plays whatever the scene set on the AudioSource of its own object (clip, loop, play on enable); it
// only mutes and unmutes that source, by MusicSettingSavable and around ads (AudioMute).
class Music : public Component {
protected:
    void Awake() override;

private:
    AudioMute mute{AudioMute::Setting::Music};
};

}  // namespace ck
