// The ambient bed: one clip played over and over, each playback starting before the last one ends.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/feedback/audio_mute.h"

namespace ck {

class AudioClip;
class AudioSource;

// From its first frame on, plays `audioClip` as a one-shot on the AudioSource of its own object every
// (clip length - transitionDuration) seconds of real time, so successive playbacks overlap by
// transitionDuration and the bed has no gap. Real time, because the clip plays in real time: a paused
// game (time scale 0) keeps its ambience. Muted like the music, but by AudioSettingSavable (AudioMute).
//
// No clip, or a clip of no length, ends the routine (with a warning for the latter). A clip no longer
// than transitionDuration cannot overlap itself: it restarts when it ends, with a warning, rather than
// every frame. Disabling the component stops the restarts; enabling it again starts the bed anew.
class AmbientSound : public Component {
public:
    // Set by the scene.
    std::shared_ptr<AudioClip> audioClip;
    float transitionDuration = 2.0f;  // seconds

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine PlayBed();

    Ref<AudioSource> audioSource;
    AudioMute mute{AudioMute::Setting::Sound};
    bool started = false;
    RoutineId bed = 0;
};

}  // namespace ck
