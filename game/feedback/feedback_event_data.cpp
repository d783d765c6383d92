// Reading one row of the feedback table.
#include "game/feedback/feedback_event_data.h"

#include <nlohmann/json.hpp>

namespace ck {

FeedbackEventData FeedbackEventData::FromJson(const nlohmann::json& json, const std::string& field) {
    FeedbackEventData row;
    ReadFields(row, json, field);
    return row;
}

}  // namespace ck
