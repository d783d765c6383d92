// Reading the haptics preset.
#include "game/feedback/vibrations_placement_data.h"

#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/feedback/feedback_json.h"

namespace ck {

VibrationsPlacementData VibrationsPlacementData::FromJson(const nlohmann::json& json,
                                                          const std::string& field) {
    using namespace feedback_json;
    VibrationsPlacementData data;
    const std::pair<std::string_view, VibrationType*> fields[] = {
        {"itemLand1st", &data.itemLand1st},
        {"itemLand2ndOK", &data.itemLand2ndOK},
        {"itemLand2ndFAIL", &data.itemLand2ndFAIL},
        {"bonusMode", &data.bonusMode},
        {"goldClick", &data.goldClick},
        {"goldLand", &data.goldLand},
        {"victory", &data.victory},
        {"defeat", &data.defeat},
        {"uiButton", &data.uiButton},
        {"rewardClaim", &data.rewardClaim},
        {"rewardOpen", &data.rewardOpen},
    };
    std::vector<std::string_view> names;
    for (const auto& entry : fields)
        names.push_back(entry.first);
    ExpectObject(json, field, names);
    for (const auto& [name, target] : fields)
        *target = VibrationTypeFromJson(Required(json, field, name), Member(field, name));
    return data;
}

}  // namespace ck
