// The score listener.
#include "game/feedback/score_feedback_message.h"

#include "engine/ui/format_string.h"
#include "game/core/events.h"

namespace ck {

// Turns each positive ScoreAdded into a floating text at the score's source position; the base
// Awake builds the template graphic before the listener is added.
void ScoreFeedbackMessage::Awake() {
    FeedbackMessage::Awake();
    subscriptions += ScoreAdded::AddListener<&ScoreFeedbackMessage::OnScoreAdded>(this);
}

void ScoreFeedbackMessage::OnScoreAdded(const ScoreAdded& record) {
    if (record.Score <= 0) return;
    // The ck:: is needed because the plain name finds the class's own pattern here; a score of 25
    // shows "+25".
    ShowRaw(ck::FormatString(FormatString, record.Score), record.SourcePosition);
}

}  // namespace ck
