// Shows "+<score>" over the point where a positive score was earned.
#pragma once

#include <string_view>

#include "game/core/event.h"
#include "game/feedback/feedback_message.h"

namespace ck {

class ScoreAdded;

// Listens for ScoreAdded from creation to destruction; a score of 0 or less shows nothing.
class ScoreFeedbackMessage : public FeedbackMessage {
public:
    static constexpr std::string_view FormatString = "+{0}";

protected:
    void Awake() override;

private:
    void OnScoreAdded(const ScoreAdded& record);
    Subscriptions subscriptions;
};

}  // namespace ck
