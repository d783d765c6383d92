// Plays a random clip of its list when the reward screen is asked for.
#pragma once

#include "game/feedback/audio.h"

namespace ck {

class RewardPanelRequested;

class RewardPanelRequestedAudio : public Audio {
protected:
    void Awake() override;

private:
    void OnRewardPanelRequested(const RewardPanelRequested& e);
};

}  // namespace ck
