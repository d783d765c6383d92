// Reading the feedback table.
#include "game/feedback/feedback_placement_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "game/feedback/feedback_json.h"

namespace ck {

FeedbackPlacementData FeedbackPlacementData::FromJson(const nlohmann::json& json, const std::string& field) {
    using namespace feedback_json;
    ExpectObject(json, field, {"feedbacks"});
    const std::string listField = Member(field, "feedbacks");
    const nlohmann::json& list = Required(json, field, "feedbacks");
    if (!list.is_array()) throw DataError(listField, "an array of feedback rows");
    FeedbackPlacementData data;
    data.feedbacks.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        data.feedbacks.push_back(
            FeedbackEventData::FromJson(list[i], listField + "[" + std::to_string(i) + "]"));
    return data;
}

}  // namespace ck
