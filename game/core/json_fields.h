// Reading designer data from JSON: each reader checks one value and throws DataError naming the field
// ("look.track.width") and what was expected, so a bad file stops with one clear message.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/data_error.h"

namespace ck::json_fields {

using Json = nlohmann::json;

// "parent.member", or "member" at the top level.
std::string Member(const std::string& parent, std::string_view member);

// An object with exactly these members, every one required; returns j.
const Json& Object(const Json& j, const std::string& field, std::initializer_list<std::string_view> members);
const Json& Object(const Json& j, const std::string& field, const std::vector<std::string_view>& members);

// A number in [min, max], compared as a float (the bounds are floats: 0.01 as a double lies above 0.01f).
float Float(const Json& j, const std::string& field, float min, float max);
int Int(const Json& j, const std::string& field, int min, int max);
bool Bool(const Json& j, const std::string& field);
// A string of at most maxLength bytes; empty ones only when allowEmpty.
std::string String(const Json& j, const std::string& field, bool allowEmpty = false,
                   std::size_t maxLength = 4096);
glm::vec2 Vec2(const Json& j, const std::string& field, float min, float max);
glm::vec3 Vec3(const Json& j, const std::string& field, float limit);
// "#rrggbb" or "#rrggbbaa", as a designer's colour picker writes it; used as it is, no conversion.
glm::vec4 HexColor(const Json& j, const std::string& field);
// [r, g, b, a], each 0..1.
glm::vec4 ColorArray(const Json& j, const std::string& field);

template <std::size_t N>
std::array<float, N> Floats(const Json& j, const std::string& field, float min, float max);

}  // namespace ck::json_fields

#include <nlohmann/json.hpp>

namespace ck::json_fields {

template <std::size_t N>
std::array<float, N> Floats(const Json& j, const std::string& field, float min, float max) {
    if (!j.is_array() || j.size() != N)
        throw DataError(field, "an array of " + std::to_string(N) + " numbers, got " + j.dump());
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = Float(j[i], field + "[" + std::to_string(i) + "]", min, max);
    return out;
}

}  // namespace ck::json_fields
