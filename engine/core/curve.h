// Keyframed curves with tangents, Hermite-interpolated between keys and clamped outside them.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ck {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);  // keys are sorted by time

    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float value);

    // Reads `{"keys": [{"time":, "value":, "inTangent":, "outTangent":}, ...]}` or the short form
    // `[[time, value, inTangent, outTangent], ...]` (tangents may be left out: 0). Throws DataError
    // naming `field` (e.g. "lvLength.keys[2].time") when the shape or a number is wrong.
    static Curve FromJson(const nlohmann::json& json, const std::string& field);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

private:
    std::vector<Keyframe> keys;
};

}  // namespace ck
