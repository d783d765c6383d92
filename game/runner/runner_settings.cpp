// Reading and checking the runner scene's data.
#include "game/runner/runner_settings.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "game/core/fields.h"
#include "game/core/settings_assets.h"
#include "game/runner/runner_screens.h"

namespace ck {
namespace {

using nlohmann::json;

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// The finish is placed only on the tile whose id equals the level length, so the curve must give a
// whole number of tiles at every level index. It is clamped after its last key, so checking up to
// there covers every level.
// Keys are level indices up to kMaxLevelKey, so the check stays short and the cast to int defined.
constexpr float kMaxLevelKey = 10000.0f;

void CheckLevelLength(const Curve& curve, const std::string& field) {
    const auto& keys = curve.Keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!(keys[i].time >= 0.0f && keys[i].time <= kMaxLevelKey))
            throw DataError(field, "key times that are level indices in [0, " + Number(kMaxLevelKey) +
                                       "], got " + Number(keys[i].time) + " at key " + std::to_string(i));
    const int last = static_cast<int>(std::ceil(keys.back().time));
    for (int level = 0; level <= last; ++level) {
        const float v = curve.Evaluate(static_cast<float>(level));
        if (!(std::abs(v - std::round(v)) <= 1e-3f && v >= 0.5f && v <= 10000.0f))
            throw DataError(field, "a whole number of tiles from 1 to 10000 at every level index, got " +
                                       Number(v) + " at level index " + std::to_string(level));
    }
}

}  // namespace

RunnerSettings RunnerSettings::FromJson(const json& root) {
    RunnerSettings s;
    ReadFields(s, root, "");
    CheckLevelLength(s.lvLength, "lvLength");
    // A start behind z = -7 would put the head before the first tile.
    if (s.characterPosition.z < -7.0f || s.characterPosition.z >= 3.0f)
        throw DataError("character.position[2]",
                        "a z in [-7, 3) (on the first tile), got " + Number(s.characterPosition.z));
    if (s.memberHeight < 2 * s.memberRadius)
        throw DataError("character.memberHeight", "a number in [" + Number(2 * s.memberRadius) +
                                                      ", 4] (two radii at least), got " +
                                                      Number(s.memberHeight));
    return s;
}

RunnerSettings RunnerSettings::Load(const std::string& file) {
    RunnerSettings settings = SettingsAssets::Load<RunnerSettings>(file);
    settings.screens.LoadLayouts(RunnerScreenBindings());
    return settings;
}

}  // namespace ck
