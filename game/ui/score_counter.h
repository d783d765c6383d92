// The HUD's score: counts to the level's total on every ScoreAdded, back to 0 at each level start.
#pragma once

#include "game/core/events.h"
#include "game/ui/counter.h"

namespace ck {

class ScoreCounter : public Counter {
public:
    void OnScoreAdded(const ScoreAdded& eventData);
    void OnLevelStarted(const LevelStarted& eventData);

protected:
    void Awake() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
