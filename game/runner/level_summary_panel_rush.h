// The crowd runner's level summary: the same conversion; moving on restarts the runner.
//
// Moving on (ButtonNextLevel) takes the summary off screen at once, without a hide animation; then, with
// reward progress at 100, it plays the RewardOpen feedback and raises RewardPanelRequested; below 100 it
// restarts the runner (GameManager::InitGame), plays the button feedback and raises
// LevelTransitionFinished, on which the home screen shows again. It never raises LevelSummaryFinished.
//
// offerAds (scene data) decides what the two buttons do. Off, both simply continue with no ad. On, the
// multiply button asks for the rewarded ad as every summary does (a watched ad pays the currency again,
// then the summary moves on), and the decline button moves on at once.
#pragma once

#include "game/ui/level_summary_panel.h"

namespace ck {

class LevelSummaryPanelRush : public LevelSummaryPanel {
public:
    bool offerAds = false;

    void OnMultiplyCurrencyButtonClicked() override;
    void OnDeclineCurrencyClicked() override;

    void ButtonNextLevel();

protected:
    // Exactly the base behaviour.
    void OnShow() override;
    // ButtonNextLevel.
    void MoveOn() override;
};

}  // namespace ck
