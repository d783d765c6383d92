// The score counter's events.
#include "game/ui/score_counter.h"

namespace ck {

void ScoreCounter::Awake() {
    Counter::Awake();
    ScoreAdded::AddListener<&ScoreCounter::OnScoreAdded>(this);
    LevelStarted::AddListener<&ScoreCounter::OnLevelStarted>(this);
}

void ScoreCounter::OnDestroy() {
    ScoreAdded::RemoveListener<&ScoreCounter::OnScoreAdded>(this);
    LevelStarted::RemoveListener<&ScoreCounter::OnLevelStarted>(this);
    Counter::OnDestroy();
}

void ScoreCounter::OnScoreAdded(const ScoreAdded& eventData) {
    Set(eventData.TotalScore);
}

void ScoreCounter::OnLevelStarted(const LevelStarted&) {
    Initialize(0);
}

}  // namespace ck
