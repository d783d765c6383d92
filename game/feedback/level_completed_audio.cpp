// Which events LevelCompletedAudio answers.
#include "game/feedback/level_completed_audio.h"

#include "game/core/events.h"

namespace ck {

void LevelCompletedAudio::Awake() {
    Audio::Awake();
    subscriptions += LevelProgressAdded::AddListener<&LevelCompletedAudio::OnLevelProgressAdded>(this);
}

void LevelCompletedAudio::OnLevelProgressAdded(const LevelProgressAdded& e) {
    // Exactly equal, as the HUD reads it: the level caps its total at what it requires.
    if (e.TotalProgress != e.RequiredProgress) return;
    Play(-1);
}

}  // namespace ck
