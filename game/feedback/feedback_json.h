// Reading the feedback settings from scene data: enumeration names and the shape of objects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/event_enums.h"

namespace ck::feedback_json {

// "parent.member", or just "member" without a parent.
std::string Member(const std::string& parent, std::string_view member);

// Throws DataError naming `field` unless `json` is an object whose keys are all in `allowed`.
void ExpectObject(const nlohmann::json& json, const std::string& field,
                  const std::vector<std::string_view>& allowed);

// The member `name` of an object; throws DataError naming it when it is absent.
const nlohmann::json& Required(const nlohmann::json& object, const std::string& field, std::string_view name);

// A VibrationType written as its name ("LightImpact"); throws DataError naming `field` otherwise.
VibrationType VibrationTypeFromJson(const nlohmann::json& json, const std::string& field);

}  // namespace ck::feedback_json
