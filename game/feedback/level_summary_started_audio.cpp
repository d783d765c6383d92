// The event LevelSummaryStartedAudio answers.
#include "game/feedback/level_summary_started_audio.h"

#include "game/core/events.h"

namespace ck {

// Plays once for each LevelSummaryStarted event, whose contents are not used; Audio's own Awake
// comes first, then the subscription.
void LevelSummaryStartedAudio::Awake() {
    Audio::Awake();
    subscriptions += LevelSummaryStarted::AddListener<&LevelSummaryStartedAudio::OnLevelSummaryStarted>(this);
}

void LevelSummaryStartedAudio::OnLevelSummaryStarted(const LevelSummaryStarted&) {
    Play(-1);
}

}  // namespace ck
