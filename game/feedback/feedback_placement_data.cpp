// Reading the feedback table.
#include "game/feedback/feedback_placement_data.h"

#include <nlohmann/json.hpp>

namespace ck {

// Fills a fresh table and returns it by value, so a throw while reading leaves no half-read table
// behind.
FeedbackPlacementData FeedbackPlacementData::FromJson(const nlohmann::json& json, const std::string& field) {
    FeedbackPlacementData data;
    ReadFields(data, json, field);
    return data;
}

}  // namespace ck
