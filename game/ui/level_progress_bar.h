// The HUD's level-progress bar: empty at each level start, filled by the level's progress.
#pragma once

#include "game/core/events.h"
#include "game/ui/progress_bar.h"

namespace ck {

class LevelProgressBar : public ProgressBar {
public:
    // Scene data: the total progress that fills the bar.
    float requiredProgress = 1.0f;

    void OnLevelStarted(const LevelStarted& eventData);
    // Slides to TotalProgress / requiredProgress.
    void OnLevelProgressAdded(const LevelProgressAdded& eventData);

protected:
    void Awake() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
