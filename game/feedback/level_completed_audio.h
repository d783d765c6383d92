// Plays a random clip of its list when a level's progress reaches what it requires.
#pragma once

#include "game/feedback/audio.h"

namespace ck {

class LevelProgressAdded;

class LevelCompletedAudio : public Audio {
protected:
    void Awake() override;

private:
    void OnLevelProgressAdded(const LevelProgressAdded& e);
};

}  // namespace ck
