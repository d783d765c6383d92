// The crowd runner's revive screen: restarts the level for the current level index.
//
// Restarting takes the screen off at once (no hide animation), restarts the runner
// (GameManager::InitGame), plays the button feedback and raises LevelTransitionFinished, on which the
// home screen shows again.
//
// offerAds (scene data) decides what the revive button does. Off, it restarts at once with no ad. On, it
// asks for the rewarded ad as every revive offer does; a watched ad raises ReviveUsed and restarts, any
// other result brings the buttons back. The runner's crowd is gone when a level fails, so a revive plays
// the level again from its start. Declining restarts at once and raises nothing: ReviveDeclined would
// start the level curtain, and with it the level a second time.
#pragma once

#include "game/ui/revive_panel.h"

namespace ck {

class RevivePanelRush : public RevivePanel {
public:
    bool offerAds = false;

    void OnReviveButtonClicked() override;
    void OnDeclineReviveButtonClicked() override;

protected:
    void Revive() override;

private:
    void RestartLevel();
};

}  // namespace ck
