// The runner's score: every runner the crowd gains during a level scores, and the score pops up over
// the crowd ("+12") and counts on the HUD. The level summary turns the level's total into coins.
#pragma once

#include "engine/core/component.h"
#include "game/core/event.h"

namespace ck {

class LevelStarted;

// Watches the crowd's size after every frame's updates while a level is played (GameManager::gameOn):
// a growth of n runners raises ScoreAdded(n x pointsPerMember, the level's total, a point over the
// crowd's head). Losses score nothing. LevelStarted starts the total again from 0.
class CrowdScore : public Component {
public:
    // Scene data: score per runner gained.
    int pointsPerMember = 1;
    // Scene data: the pop-up's height over the head, world units.
    float popupHeight = 3.0f;

    int TotalScore() const { return totalScore; }
    void OnLevelStarted(const LevelStarted& eventData);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    int totalScore = 0;
    int lastPoints = -1;  // the crowd's size last seen; -1 before the first look
    Subscriptions subscriptions;
};

}  // namespace ck
