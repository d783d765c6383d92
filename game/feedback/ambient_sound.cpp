// Restarting the ambient clip before it ends.
#include "game/feedback/ambient_sound.h"

#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ck {

// Runs one endless routine that starts the clip, sleeps for its length less the overlap, and
// starts it again. Awake finds the source and hands it to the mute, Start launches the routine,
// and disabling and enabling stop and relaunch it through its stored id.
void AmbientSound::Awake() {
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) Log("audio")->warn("AmbientSound on '{}' has no AudioSource", GetGameObject().Name());
    mute.Follow(audioSource);
}

void AmbientSound::Start() {
    started = true;
    bed = StartRoutine(PlayBed());
}

void AmbientSound::OnEnable() {
    // Before Start has run this does nothing; otherwise Start would launch a second bed and
    // overwrite the first one's id.
    if (started) bed = StartRoutine(PlayBed());
}

void AmbientSound::OnDisable() {
    StopRoutine(bed);
    bed = 0;
}

Routine AmbientSound::PlayBed() {
    bool warnedShort = false;
    for (;;) {
        if (!audioClip) co_return;
        const float length = audioClip->Length();
        if (length <= 0.0f) {
            Log("audio")->warn("AmbientSound on '{}': clip '{}' has no length (not loaded?); no ambience",
                               GetGameObject().Name(), audioClip->Name());
            co_return;
        }
        if (AudioSource* source = audioSource.Get()) source->PlayOneShot(audioClip);
        // A 30 s clip with a 2 s transition waits 28 s; a 1.5 s clip gives -0.5 and waits its full
        // 1.5 s.
        float wait = length - transitionDuration;
        if (wait <= 0.0f) {
            // Warns once per run of the routine, not on every round.
            if (!std::exchange(warnedShort, true))
                Log("audio")->warn(
                    "AmbientSound on '{}': clip '{}' ({} s) is not longer than its transition "
                    "({} s); it restarts when it ends",
                    GetGameObject().Name(), audioClip->Name(), length, transitionDuration);
            wait = length;
        }
        co_await WaitRealtime{wait};
    }
}

}  // namespace ck
