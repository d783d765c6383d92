// Plays a random clip of its list when a collectible is unlocked.
#pragma once

#include "game/feedback/audio.h"

namespace ck {

class CollectibleUnlocked;

class CollectibleUnlockedAudio : public Audio {
protected:
    void Awake() override;

private:
    void OnCollectibleUnlocked(const CollectibleUnlocked& e);
};

}  // namespace ck
