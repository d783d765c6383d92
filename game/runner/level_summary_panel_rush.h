// The crowd runner's level summary: the same conversion, but both buttons simply continue, with no ad.
//
// Continuing (ButtonNextLevel) takes the summary off screen at once, without a hide animation; then, with
// reward progress at 100, it plays the RewardOpen feedback and raises RewardPanelRequested; below 100 it
// restarts the runner (GameManager::InitGame), plays the button feedback and raises
// LevelTransitionFinished, on which the home screen shows again. It never raises LevelSummaryFinished.
#pragma once

#include "game/ui/level_summary_panel.h"

namespace ck {

class LevelSummaryPanelRush : public LevelSummaryPanel {
public:
    // Both: ButtonNextLevel() only (the buttons are not hidden first, no ad is asked for).
    void OnMultiplyCurrencyButtonClicked() override;
    void OnDeclineCurrencyClicked() override;

    void ButtonNextLevel();

protected:
    // Exactly the base behaviour.
    void OnShow() override;
};

}  // namespace ck
