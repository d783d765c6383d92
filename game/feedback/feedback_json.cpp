// Enumeration names and object shapes of the feedback settings.
#include "game/feedback/feedback_json.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"

namespace ck::feedback_json {

// Checks the shape of JSON settings and reports what is wrong as a DataError that carries a dotted
// path. Member builds that path, and ExpectObject and Required use it to point at the exact key,
// so an unknown "foo" under "feedback" is reported as "feedback.foo".
std::string Member(const std::string& parent, std::string_view member) {
    return parent.empty() ? std::string(member) : parent + "." + std::string(member);
}

void ExpectObject(const nlohmann::json& json, const std::string& field,
                  const std::vector<std::string_view>& allowed) {
    std::string names;
    for (std::string_view name : allowed)
        names += (names.empty() ? "" : ", ") + std::string(name);
    if (!json.is_object()) throw DataError(field.empty() ? "(top level)" : field, "an object with " + names);
    for (const auto& [key, value] : json.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            throw DataError(Member(field, key), "no such member; allowed are " + names);
}

const nlohmann::json& Required(const nlohmann::json& object, const std::string& field,
                               std::string_view name) {
    // On a value that is not an object, find gives end() as well, so that case is also reported as
    // a missing member.
    auto it = object.find(name);
    if (it == object.end()) throw DataError(Member(field, name), "a value (the member is missing)");
    // The reference points into `object`, which must outlive its use.
    return *it;
}

VibrationType VibrationTypeFromJson(const nlohmann::json& json, const std::string& field) {
    std::string names;
    // Relies on None being the last enumerator and the values running up from 0; one placed after
    // None would never be matched.
    for (int v = 0; v <= static_cast<int>(VibrationType::None); ++v) {
        auto name = ToString(static_cast<VibrationType>(v));
        if (json.is_string() && json.get_ref<const std::string&>() == name)
            return static_cast<VibrationType>(v);
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    throw DataError(field, "a vibration type name (" + names + "), got " + json.dump());
}

}  // namespace ck::feedback_json
