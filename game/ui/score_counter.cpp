// The score counter's events.
#include "game/ui/score_counter.h"

namespace ck {

// Score events set the inherited counter's target and a level start resets it. The base Awake runs
// first, before any event can arrive.
void ScoreCounter::Awake() {
    Counter::Awake();
    subscriptions += ScoreAdded::AddListener<&ScoreCounter::OnScoreAdded>(this);
    subscriptions += LevelStarted::AddListener<&ScoreCounter::OnLevelStarted>(this);
}

void ScoreCounter::OnScoreAdded(const ScoreAdded& eventData) {
    Set(eventData.TotalScore);
}

void ScoreCounter::OnLevelStarted(const LevelStarted&) {
    Initialize(0);
}

}  // namespace ck
