// The runner's revive screen restarts the run.
#include "game/runner/revive_panel_rush.h"

#include "game/feedback/feedback_event_manager.h"
#include "game/runner/game_manager.h"

namespace ck {

void RevivePanelRush::OnReviveButtonClicked() {
    if (offerAds)
        RevivePanel::OnReviveButtonClicked();
    else
        RestartLevel();
}

void RevivePanelRush::OnDeclineReviveButtonClicked() {
    RestartLevel();
}

// Reached through the base class's ad path; the event is raised before the restart, while the
// failed run is still in place.
void RevivePanelRush::Revive() {
    ReviveUsed().Invoke();
    RestartLevel();
}

// InitGame comes before LevelTransitionFinished, so the screens that react to it meet a level
// already reset.
void RevivePanelRush::RestartLevel() {
    OnHide();
    if (GameManager* manager = GameManager::instance.Get()) manager->InitGame();
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get())
        feedback->PlayFeedback(FeedbackEventType::UIBUtton);
    LevelTransitionFinished().Invoke();
}

}  // namespace ck
