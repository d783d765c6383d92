// The curtain between two levels: it closes over the screen, announces the new level
// (LevelTransitionStarted) and, once it has opened again, ends the transition (PauseToggled(false),
// then LevelTransitionFinished), on which the home screen returns.
//
// It closes on LevelSummaryFinished (after a completed level's summary or reward screen), on
// ReviveDeclined and on LevelFinished with Exited; a completed or failed level alone does not start it.
// It never waits for input: the hide starts as soon as the show ends. The hide every panel does before
// its first frame raises nothing.
#pragma once

#include "game/core/events.h"
#include "game/ui/panel.h"

namespace ck {

class LevelTransitionPanel : public Panel {
public:
    void OnLevelSummaryFinished(const LevelSummaryFinished& eventData);
    void OnReviveDeclined(const ReviveDeclined& eventData);
    // Exited only.
    void OnLevelFinished(const LevelFinished& eventData);

protected:
    void Awake() override;
    // The panel's behaviour, LevelTransitionStarted, then Hide(true).
    void OnShow() override;
    // The panel's behaviour; then, once the panel has ever been shown, PauseToggled(false) and
    // LevelTransitionFinished.
    void OnHide() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
