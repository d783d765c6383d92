// The in-level HUD screen: shown from the level's start (and again after a revive) until the level
// finishes or its progress is complete.
#pragma once

#include "game/core/events.h"
#include "game/ui/panel.h"

namespace ck {

class LevelPanel : public Panel {
public:
    void OnLevelStarted(const LevelStarted& eventData);
    // Hides when TotalProgress equals RequiredProgress exactly.
    void OnLevelProgressAdded(const LevelProgressAdded& eventData);
    void OnLevelFinished(const LevelFinished& eventData);
    void OnReviveUsed(const ReviveUsed& eventData);

protected:
    void Awake() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
