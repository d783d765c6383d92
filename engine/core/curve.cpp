// Curve evaluation and loading.
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"

namespace ck {
namespace {

float Number(const nlohmann::json& j, const std::string& field) {
    if (!j.is_number()) throw DataError(field, "a number");
    // Compared as a double: beyond a float's range the cast itself is undefined.
    const double v = j.get<double>();
    // Written as a negated `<=` so that NaN, which fails every comparison, is refused too.
    if (!(std::abs(v) <= std::numeric_limits<float>::max()))
        throw DataError(field, "a number within a float's range, got " + j.dump());
    return static_cast<float>(v);
}

}  // namespace

// Evaluate's binary search needs keys in time order. The stable sort keeps keys of equal time in
// the order given.
Curve::Curve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// With both tangents equal to the slope, the cubic in Evaluate reduces to a straight line. Equal
// times get slope 0 instead of a division by zero.
Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float value) {
    return Curve({{0, value, 0, 0}});
}

Curve Curve::FromJson(const nlohmann::json& json, const std::string& field) {
    // Points at the array itself or at the object's "keys", so both forms share the loop below
    // without a copy.
    const nlohmann::json* list = &json;
    std::string base = field;
    if (json.is_object()) {
        if (!json.contains("keys")) throw DataError(field + ".keys", "an array of keyframes");
        list = &json["keys"];
        base += ".keys";
    }
    if (!list->is_array() || list->empty()) throw DataError(base, "a non-empty array of keyframes");
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& k = (*list)[i];
        // Builds the path for messages: field "fade" in object form gives "fade.keys[2]" for the
        // third key.
        std::string at = base + "[" + std::to_string(i) + "]";
        Keyframe key;
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4)
                throw DataError(at, "[time, value] or [time, value, inTangent, outTangent]");
            key.time = Number(k[0], at + "[0]");
            key.value = Number(k[1], at + "[1]");
            if (k.size() == 4) {
                key.inTangent = Number(k[2], at + "[2]");
                key.outTangent = Number(k[3], at + "[3]");
            }
        } else if (k.is_object()) {
            if (!k.contains("time")) throw DataError(at + ".time", "a number");
            if (!k.contains("value")) throw DataError(at + ".value", "a number");
            key.time = Number(k["time"], at + ".time");
            key.value = Number(k["value"], at + ".value");
            if (k.contains("inTangent")) key.inTangent = Number(k["inTangent"], at + ".inTangent");
            if (k.contains("outTangent")) key.outTangent = Number(k["outTangent"], at + ".outTangent");
        } else {
            throw DataError(at, "a keyframe object or array");
        }
        // Duplicates are refused as well as steps back, so neighbouring keys of a loaded curve are
        // always some time apart.
        if (!keys.empty() && key.time <= keys.back().time)
            throw DataError(at + ".time", "times in increasing order");
        keys.push_back(key);
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    // Outside the keys the end values hold. These two returns also ensure that the search below
    // finds a key with another before it.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than `t`, so a.time <= t < b.time and `dt` is above zero even if
    // some keys share a time.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite weights: at s = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // An infinite tangent is a step: hold the left value.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // Tangents are value per unit of time, so `dt` scales them to the segment. From (0, 0) to (2,
    // 10) with slope 5, t = 1 gives 0 + 1.25 + 5 - 1.25 = 5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace ck
