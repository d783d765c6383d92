// Reading and checking the runner scene's data.
#include "game/scenes/runner_settings.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "game/core/settings_assets.h"

namespace ck {
namespace {

using nlohmann::json;

// Turns the runner scene's JSON into a RunnerSettings and refuses the document at the first value
// that is absent, unknown, of the wrong type or out of range. Load reads the document and FromJson
// walks it section by section: Object proves a section's member names, then Float, Int, Bool, Vec3
// and Floats check and convert the values. That order matters, because indexing a const json
// object with an absent key is undefined. The checkers take the value's dotted path, so the
// DataError they throw points at the exact spot. Join leaves out the dot under an empty parent,
// which gives "camera" at the top level.
std::string Join(const std::string& parent, std::string_view member) {
    return parent.empty() ? std::string(member) : parent + "." + std::string(member);
}

// Formats with six significant digits and no trailing zeros, so a limit reads "0.5" or "50" in a
// message where std::to_string would give "0.500000" and "50.000000".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// An object with exactly these members; every one is required.
const json& Object(const json& j, const std::string& field, std::initializer_list<std::string_view> members) {
    // Joined up front because both the wrong-type and the unknown-member messages quote the list.
    std::string names;
    for (auto m : members)
        names += (names.empty() ? "" : ", ") + std::string(m);
    if (!j.is_object()) throw DataError(field.empty() ? "(top level)" : field, "an object with " + names);
    // Unknown names are looked for before absent ones, so a misspelt "spedBase" is reported under
    // the spelling found in the file, not as an absent "speedBase".
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (auto m : members)
            known = known || key == m;
        if (!known) throw DataError(Join(field, key), "no such member; allowed are " + names);
    }
    for (auto m : members)
        if (!j.contains(m)) throw DataError(Join(field, m), "a value (the member is missing)");
    return j;
}

// Takes whole and fractional JSON numbers alike. The test runs on the double, before narrowing, so
// the cast to float cannot overflow. NaN would slip past both comparisons, hence the separate
// isfinite check.
float Float(const json& j, const std::string& field, float min, float max) {
    const std::string range = "a number in [" + Number(min) + ", " + Number(max) + "]";
    if (!j.is_number()) throw DataError(field, range + ", got " + j.dump());
    const double v = j.get<double>();
    if (!std::isfinite(v) || v < min || v > max) throw DataError(field, range + ", got " + j.dump());
    return static_cast<float>(v);
}

// A value written as 3.0 is refused, since the parser stores it as a floating-point number.
// Reading into long long lets 3000000000 reach the range test instead of being cut down to an int
// first.
int Int(const json& j, const std::string& field, int min, int max) {
    const std::string range = "a whole number in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
    if (!j.is_number_integer()) throw DataError(field, range + ", got " + j.dump());
    const auto v = j.get<long long>();
    if (v < min || v > max) throw DataError(field, range + ", got " + j.dump());
    return static_cast<int>(v);
}

bool Bool(const json& j, const std::string& field) {
    if (!j.is_boolean()) throw DataError(field, "true or false, got " + j.dump());
    return j.get<bool>();
}

// One limit bounds all three components on both sides of zero, and a bad one is named by its
// index, as in "camera.offset[1]".
glm::vec3 Vec3(const json& j, const std::string& field, float limit) {
    if (!j.is_array() || j.size() != 3) throw DataError(field, "[x, y, z], got " + j.dump());
    return {Float(j[0], field + "[0]", -limit, limit), Float(j[1], field + "[1]", -limit, limit),
            Float(j[2], field + "[2]", -limit, limit)};
}

// N appears only in the return type, so the caller has to name it. The size must match exactly,
// which leaves no element of the result at its initial zero.
template <std::size_t N>
std::array<float, N> Floats(const json& j, const std::string& field, float min, float max) {
    if (!j.is_array() || j.size() != N)
        throw DataError(field, "an array of " + std::to_string(N) + " numbers, got " + j.dump());
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = Float(j[i], field + "[" + std::to_string(i) + "]", min, max);
    return out;
}

// The finish is placed only on the tile whose id equals the level length, so the curve must give a
// whole number of tiles at every level index. It is clamped after its last key, so checking up to
// there covers every level.
Curve LevelLengthCurve(const json& j, const std::string& field) {
    Curve curve = Curve::FromJson(j, field);
    // Rounded up to reach the clamped tail: with a last key at 12.4 the loop tests 0 to 13. If the
    // last key lies before zero, level 0 is still tested.
    const int last = static_cast<int>(std::ceil(curve.Keys().back().time));
    for (int level = 0; level <= std::max(last, 0); ++level) {
        const float v = curve.Evaluate(static_cast<float>(level));
        // The tolerance absorbs float error from interpolation: 24.0004 counts as 24, while 24.01
        // is refused.
        if (std::abs(v - std::round(v)) > 1e-3f || std::round(v) < 1.0f || v > 10000.0f)
            throw DataError(field, "a whole number of tiles from 1 to 10000 at every level index, got " +
                                       Number(v) + " at level index " + std::to_string(level));
    }
    return curve;
}

}  // namespace

// Fills a local that is returned only after every section has passed, so a throw never hands the
// caller half-filled settings.
RunnerSettings RunnerSettings::FromJson(const json& root) {
    RunnerSettings s;
    Object(root, "", {"speedBase", "lvLength", "lvWaveDistance", "character", "tile", "camera", "feedback"});
    s.speedBase = Float(root["speedBase"], "speedBase", 0.5f, 50.0f);
    s.lvLength = LevelLengthCurve(root["lvLength"], "lvLength");
    s.lvWaveDistance = Int(root["lvWaveDistance"], "lvWaveDistance", 0, 1000);

    const json& character = Object(root["character"], "character",
                                   {"position", "lane", "thrownLifetime", "memberRadius", "memberHeight"});
    // The limit of 1000 is the only one for x and y; z gets a narrower test next, where -7 passes
    // and 3 does not.
    s.characterPosition = Vec3(character["position"], "character.position", 1000.0f);
    // A start behind z = -7 would put the head before the first tile.
    if (s.characterPosition.z < -7.0f || s.characterPosition.z >= 3.0f)
        throw DataError("character.position[2]",
                        "a z in [-7, 3) (on the first tile), got " + Number(s.characterPosition.z));
    s.lane = Int(character["lane"], "character.lane", 0, 2);
    s.thrownLifetime = Float(character["thrownLifetime"], "character.thrownLifetime", 0.1f, 60.0f);
    s.memberRadius = Float(character["memberRadius"], "character.memberRadius", 0.05f, 1.0f);
    // The lower limit depends on the radius, so the radius has to be read first: at 0.25, a height
    // of 0.4 is refused. The radius is at most 1, so the range up to 4 is never empty.
    s.memberHeight = Float(character["memberHeight"], "character.memberHeight", 2 * s.memberRadius, 4.0f);

    const json& tile = Object(root["tile"], "tile",
                              {"gate", "enemyGroups", "groupMemberRadius", "rocket", "finishLine",
                               "speedTriggers", "laneDelimiters"});
    // Object returns the reference it was given, so the check and the lookup fit in one expression
    // without a copy.
    s.gateZ = Float(Object(tile["gate"], "tile.gate", {"z"})["z"], "tile.gate.z", -5.0f, 5.0f);
    const json& groups = Object(tile["enemyGroups"], "tile.enemyGroups", {"x", "z"});
    s.enemyGroupX = Floats<3>(groups["x"], "tile.enemyGroups.x", -6.0f, 6.0f);
    s.enemyGroupZ = Float(groups["z"], "tile.enemyGroups.z", -5.0f, 5.0f);
    s.groupMemberRadius = Float(tile["groupMemberRadius"], "tile.groupMemberRadius", 0.05f, 1.0f);
    const json& rocket = Object(tile["rocket"], "tile.rocket", {"active", "position", "flightOffset"});
    s.rocketActive = Bool(rocket["active"], "tile.rocket.active");
    s.rocketPosition = Vec3(rocket["position"], "tile.rocket.position", 6.0f);
    s.rocketFlightOffset = Float(rocket["flightOffset"], "tile.rocket.flightOffset", 0.0f, 10.0f);
    s.finishLineZ =
        Float(Object(tile["finishLine"], "tile.finishLine", {"z"})["z"], "tile.finishLine.z", -5.0f, 5.0f);
    const json& speed = Object(tile["speedTriggers"], "tile.speedTriggers", {"z", "speedMultiplierTarget"});
    s.speedTriggersZ = Float(speed["z"], "tile.speedTriggers.z", -5.0f, 5.0f);
    s.speedMultiplierTarget =
        Float(speed["speedMultiplierTarget"], "tile.speedTriggers.speedMultiplierTarget", 0.05f, 3.0f);
    s.laneDelimiterX = Floats<2>(Object(tile["laneDelimiters"], "tile.laneDelimiters", {"x"})["x"],
                                 "tile.laneDelimiters.x", -6.0f, 6.0f);

    const json& camera = Object(root["camera"], "camera", {"followX", "offset"});
    s.followX = Bool(camera["followX"], "camera.followX");
    s.cameraOffset = Vec3(camera["offset"], "camera.offset", 100.0f);

    // The feedback section is parsed by its own type; the top-level check has only proved that the
    // member exists.
    s.feedback = FeedbackPlacementData::FromJson(root["feedback"], "feedback");
    return s;
}

RunnerSettings RunnerSettings::Load(const std::string& file) {
    // Read outside the try block, so an error from reading the file passes on as it was thrown.
    const json document = SettingsAssets::ReadJson(file);
    try {
        return FromJson(document);
    } catch (const DataError& e) {
        // FromJson knows only paths inside the document, so the file name is put in front here.
        // Exceptions other than DataError pass through untouched.
        throw std::runtime_error(file + ": " + e.what());
    }
}

}  // namespace ck
