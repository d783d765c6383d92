// The feedback table designers fill in: which haptic and which clip each game moment produces.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/fields.h"
#include "game/core/settings_assets.h"
#include "game/feedback/feedback_event_data.h"

namespace ck {

class FeedbackPlacementData : public SettingsAsset {
public:
    // In the designer's order. A type may have several rows, or none.
    std::vector<FeedbackEventData> feedbacks;

    static constexpr auto Fields() {
        using F = FieldMaker<FeedbackPlacementData>;
        return std::array{F::Rows<&FeedbackPlacementData::feedbacks>("feedbacks", "feedback rows")};
    }

    // Reads `{"feedbacks": [row, ...]}` (rows as FeedbackEventData::FromJson reads them). Throws
    // DataError naming the member under `field` that is wrong, e.g. "feedback.feedbacks[2].vibrationType".
    static FeedbackPlacementData FromJson(const nlohmann::json& json, const std::string& field);
};

}  // namespace ck
