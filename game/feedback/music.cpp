// Muting the music by its setting and around ads.
#include "game/feedback/music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ck {

void Music::Awake() {
    Ref<AudioSource> audioSource = GetComponent<AudioSource>();
    if (!audioSource) Log("audio")->warn("Music on '{}' has no AudioSource", GetGameObject().Name());
    mute.Follow(audioSource);
}

}  // namespace ck
