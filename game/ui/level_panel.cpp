// The HUD screen's events.
#include "game/ui/level_panel.h"

namespace ck {

void LevelPanel::Awake() {
    LevelStarted::AddListener<&LevelPanel::OnLevelStarted>(this);
    LevelProgressAdded::AddListener<&LevelPanel::OnLevelProgressAdded>(this);
    LevelFinished::AddListener<&LevelPanel::OnLevelFinished>(this);
    ReviveUsed::AddListener<&LevelPanel::OnReviveUsed>(this);
}

void LevelPanel::OnDestroy() {
    LevelStarted::RemoveListener<&LevelPanel::OnLevelStarted>(this);
    LevelProgressAdded::RemoveListener<&LevelPanel::OnLevelProgressAdded>(this);
    LevelFinished::RemoveListener<&LevelPanel::OnLevelFinished>(this);
    ReviveUsed::RemoveListener<&LevelPanel::OnReviveUsed>(this);
}

void LevelPanel::OnLevelStarted(const LevelStarted&) {
    Show(true);
}

void LevelPanel::OnLevelProgressAdded(const LevelProgressAdded& eventData) {
    if (eventData.TotalProgress == eventData.RequiredProgress) Hide(true);
}

void LevelPanel::OnLevelFinished(const LevelFinished&) {
    Hide(true);
}

void LevelPanel::OnReviveUsed(const ReviveUsed&) {
    Show(true);
}

}  // namespace ck
