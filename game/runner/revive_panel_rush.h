// The crowd runner's revive screen: both buttons restart the level at once, with no ad.
//
// Either button takes the screen off at once (no hide animation), restarts the runner for the current
// level index (GameManager::InitGame), plays the button feedback and raises LevelTransitionFinished, on
// which the home screen shows again. Neither ReviveUsed nor ReviveDeclined is raised.
#pragma once

#include "game/ui/revive_panel.h"

namespace ck {

class RevivePanelRush : public RevivePanel {
public:
    void OnReviveButtonClicked() override;
    void OnDeclineReviveButtonClicked() override;

private:
    void RestartLevel();
};

}  // namespace ck
