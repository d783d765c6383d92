// The runner's summary continues straight into the next run.
#include "game/runner/level_summary_panel_rush.h"

#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/feedback/feedback_event_manager.h"
#include "game/runner/game_manager.h"

namespace ck {
namespace {

// Without a manager in the scene the feedback is skipped and the caller goes on.
void PlayFeedback(FeedbackEventType type) {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get()) feedback->PlayFeedback(type);
}

}  // namespace

void LevelSummaryPanelRush::OnShow() {
    LevelSummaryPanel::OnShow();
}

void LevelSummaryPanelRush::OnMultiplyCurrencyButtonClicked() {
    if (offerAds)
        LevelSummaryPanel::OnMultiplyCurrencyButtonClicked();
    else
        ButtonNextLevel();
}

void LevelSummaryPanelRush::OnDeclineCurrencyClicked() {
    if (offerAds)
        LevelSummaryPanel::OnDeclineCurrencyClicked();
    else
        ButtonNextLevel();
}

void LevelSummaryPanelRush::MoveOn() {
    ButtonNextLevel();
}

void LevelSummaryPanelRush::ButtonNextLevel() {
    // Read before the hide and the restart, so the choice below rests on the value at the moment
    // of moving on.
    const int rewardProgress = GameState::Default().Get<RewardProgressSavable>()->Value();
    OnHide();
    // At 99 the next run starts here; at 100 the runner is not restarted in this branch, which
    // only asks for the reward panel.
    if (rewardProgress >= 100) {
        PlayFeedback(FeedbackEventType::RewardOpen);
        RewardPanelRequested().Invoke();
    } else {
        // Restarted before LevelTransitionFinished goes out, so whoever reacts to that event finds
        // the new track and crowd.
        if (GameManager* manager = GameManager::instance.Get()) manager->InitGame();
        PlayFeedback(FeedbackEventType::UIBUtton);
        LevelTransitionFinished().Invoke();
    }
}

}  // namespace ck
