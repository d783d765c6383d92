// The base of the sound responders: a random clip of a list, played when a game event occurs.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/event.h"
#include "game/feedback/audio_mute.h"

namespace ck {

class AudioClip;
class AudioSource;

// Adds an AudioSource of its own to its object on creation and mutes it by AudioSettingSavable and
// around ads (AudioMute). A muted responder still starts its clips, silently.
//
// Each responder derives from it and adds one listener to `subscriptions`: its Awake runs this base
// step first, then registers its own.
class Audio : public Component {
public:
    // Set by the scene. Empty slots are allowed and play nothing.
    std::vector<std::shared_ptr<AudioClip>> audioClips;
    float volume = 1.0f;
    float pitchVariation = 0.0f;  // largest deviation of the pitch from 1

    // Plays clip `index` of audioClips once (overlapping whatever still sounds), at `volume` and a pitch
    // of 1 +- up to pitchVariation, drawn from the game's Random. A negative index picks a clip at
    // random; an empty list or slot plays nothing, and so does an index past the end (with a warning).
    void Play(int index);

protected:
    Audio() = default;
    void Awake() override;

    // The responder's own listener.
    Subscriptions subscriptions;

private:
    Ref<AudioSource> audioSource;
    AudioMute mute{AudioMute::Setting::Sound};
};

}  // namespace ck
