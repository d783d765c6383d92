// Playing a responder's clips.
#include "game/feedback/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_name.h"

namespace ck {

// Gives the responder a source of its own, puts it under the shared mute, and plays clips from the
// list on it; a derived Awake must call this one first, or Play finds no source.
void Audio::Awake() {
    audioSource = &GetGameObject().AddComponent<AudioSource>();
    mute.Follow(audioSource);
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
    // A random pick can land on an empty slot, and that call is then silent.
    if (!clip || !source) return;
    // Drawn anew for each playback: a variation of 0.1 gives a pitch between 0.9 and 1.1.
    source->SetPitch(1.0f + Random::Range(-pitchVariation, pitchVariation));
    source->SetVolume(volume);
    source->PlayOneShot(clip);
}

}  // namespace ck
