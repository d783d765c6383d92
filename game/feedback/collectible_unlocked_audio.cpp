// The event CollectibleUnlockedAudio answers.
#include "game/feedback/collectible_unlocked_audio.h"

#include "game/core/events.h"

namespace ck {

// Answers every CollectibleUnlocked event with one Play(-1), ignoring the event's contents; the
// base Awake runs before the subscription is added.
void CollectibleUnlockedAudio::Awake() {
    Audio::Awake();
    subscriptions += CollectibleUnlocked::AddListener<&CollectibleUnlockedAudio::OnCollectibleUnlocked>(this);
}

void CollectibleUnlockedAudio::OnCollectibleUnlocked(const CollectibleUnlocked&) {
    Play(-1);
}

}  // namespace ck
