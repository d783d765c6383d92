// The event RewardPanelRequestedAudio answers.
#include "game/feedback/reward_panel_requested_audio.h"

#include "game/core/events.h"

namespace ck {

// Each RewardPanelRequested event leads straight to Play(-1), whatever it carries; the listener is
// added once Audio's Awake has finished.
void RewardPanelRequestedAudio::Awake() {
    Audio::Awake();
    subscriptions +=
        RewardPanelRequested::AddListener<&RewardPanelRequestedAudio::OnRewardPanelRequested>(this);
}

void RewardPanelRequestedAudio::OnRewardPanelRequested(const RewardPanelRequested&) {
    Play(-1);
}

}  // namespace ck
