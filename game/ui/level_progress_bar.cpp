// The level-progress bar's events.
#include "game/ui/level_progress_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ck {

// Empties the bar at level start and turns each reported total into a fraction of it. The base
// class is set up before the listeners that call Initialize and Set.
void LevelProgressBar::Awake() {
    ProgressBar::Awake();
    subscriptions += LevelStarted::AddListener<&LevelProgressBar::OnLevelStarted>(this);
    subscriptions += LevelProgressAdded::AddListener<&LevelProgressBar::OnLevelProgressAdded>(this);
}

void LevelProgressBar::OnLevelStarted(const LevelStarted&) {
    Initialize(0.0f);
}

void LevelProgressBar::OnLevelProgressAdded(const LevelProgressAdded& eventData) {
    // The negated test also refuses NaN, which a plain <= 0 would let through to the division.
    if (!(requiredProgress > 0.0f)) {
        Log("ui")->warn("LevelProgressBar on '{}' needs a requiredProgress above 0", GetGameObject().Name());
        return;
    }
    // A total of 3 with requiredProgress 4 sets 0.75.
    Set(eventData.TotalProgress / requiredProgress);
}

}  // namespace ck
