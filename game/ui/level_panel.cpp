// The HUD screen's events.
#include "game/ui/level_panel.h"

namespace ck {

// Shows and hides the in-level screen on level events. Complete progress and LevelFinished each
// hide it, so the panel may be told to hide twice for one level.
void LevelPanel::Awake() {
    subscriptions += LevelStarted::AddListener<&LevelPanel::OnLevelStarted>(this);
    subscriptions += LevelProgressAdded::AddListener<&LevelPanel::OnLevelProgressAdded>(this);
    subscriptions += LevelFinished::AddListener<&LevelPanel::OnLevelFinished>(this);
    subscriptions += ReviveUsed::AddListener<&LevelPanel::OnReviveUsed>(this);
}

void LevelPanel::OnLevelStarted(const LevelStarted&) {
    Show(true);
}

void LevelPanel::OnLevelProgressAdded(const LevelProgressAdded& eventData) {
    // A total of 9 out of 10 leaves the panel up; 10 hides it before any LevelFinished.
    if (eventData.TotalProgress == eventData.RequiredProgress) Hide(true);
}

void LevelPanel::OnLevelFinished(const LevelFinished&) {
    Hide(true);
}

void LevelPanel::OnReviveUsed(const ReviveUsed&) {
    Show(true);
}

}  // namespace ck
