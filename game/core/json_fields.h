// Reading designer data from JSON: parsing a document within bounds, and checking one value at a time.
// Each reader throws DataError naming the field ("look.track.width") and what was expected, so a bad
// file stops with one clear message. Records read whole through their field descriptions (fields.h).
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

// How deep arrays and objects may nest in a data file; the deepest shipped one nests 5.
inline constexpr int kMaxDepth = 64;

// Parses a document. Throws DataError naming the field for what the grammar allows but the data cannot
// hold (a number beyond a double, nesting deeper than kMaxDepth) and std::runtime_error "not valid JSON
// at <field> (...)" for a syntax error; without quoteData the message gives the place, never the text.
Json Parse(std::string_view text, bool quoteData = true);

// The value as a message quotes it: its JSON, cut short after 80 characters.
std::string Shown(const Json& j);

// "parent.member", or "member" at the top level.
std::string Member(const std::string& parent, std::string_view member);

// An object with exactly these members, every one required unless it is in `optional`; returns j.
// Without showValue the message never quotes what was found (keys).
const Json& Object(const Json& j, const std::string& field, std::initializer_list<std::string_view> members);
const Json& Object(const Json& j, const std::string& field, const std::vector<std::string_view>& members,
                   const std::vector<std::string_view>& optional = {}, bool showValue = true);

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

// An array of `count` numbers, each in [min, max], into out[0 .. count).
void Floats(const Json& j, const std::string& field, float min, float max, float* out, std::size_t count);
template <std::size_t N>
std::array<float, N> Floats(const Json& j, const std::string& field, float min, float max);

}  // namespace ck::json_fields

#include <nlohmann/json.hpp>

namespace ck::json_fields {

template <std::size_t N>
std::array<float, N> Floats(const Json& j, const std::string& field, float min, float max) {
    std::array<float, N> out{};
    Floats(j, field, min, max, out.data(), N);
    return out;
}

}  // namespace ck::json_fields
