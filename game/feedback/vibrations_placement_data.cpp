// Reading the haptics preset.
#include "game/feedback/vibrations_placement_data.h"

#include <nlohmann/json.hpp>

namespace ck {

// Hands a default preset, every moment None, to the shared ReadFields, which fills it from the
// JSON under `field`.
VibrationsPlacementData VibrationsPlacementData::FromJson(const nlohmann::json& json,
                                                          const std::string& field) {
    VibrationsPlacementData data;
    ReadFields(data, json, field);
    return data;
}

}  // namespace ck
