// The curtain's triggers and the two events it raises.
#include "game/ui/level_transition_panel.h"

namespace ck {

// Covers the change from one level to the next. A finished summary, a declined revive or an exited
// level shows the panel; OnShow then announces the start and hides it again, and OnHide ends the
// pause and announces the finish.
void LevelTransitionPanel::Awake() {
    subscriptions += LevelSummaryFinished::AddListener<&LevelTransitionPanel::OnLevelSummaryFinished>(this);
    subscriptions += ReviveDeclined::AddListener<&LevelTransitionPanel::OnReviveDeclined>(this);
    subscriptions += LevelFinished::AddListener<&LevelTransitionPanel::OnLevelFinished>(this);
}

void LevelTransitionPanel::OnLevelSummaryFinished(const LevelSummaryFinished&) {
    Show(true);
}

void LevelTransitionPanel::OnReviveDeclined(const ReviveDeclined&) {
    Show(true);
}

void LevelTransitionPanel::OnLevelFinished(const LevelFinished& eventData) {
    // A completed level comes here later, through LevelSummaryFinished.
    if (eventData.LevelResult == LevelResult::Exited) Show(true);
}

void LevelTransitionPanel::OnShow() {
    Panel::OnShow();
    LevelTransitionStarted().Invoke();
    Hide(true);
}

void LevelTransitionPanel::OnHide() {
    Panel::OnHide();
    // A hide with wasShown unset must not end a pause or report a transition.
    if (!wasShown) return;
    PauseToggled(false).Invoke();
    LevelTransitionFinished().Invoke();
}

}  // namespace ck
