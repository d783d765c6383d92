// The checked JSON readers of designer data.
#include "game/core/json_fields.h"

#include <cmath>
#include <cstdio>

namespace ck::json_fields {
namespace {

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

std::string Member(const std::string& parent, std::string_view member) {
    return parent.empty() ? std::string(member) : parent + "." + std::string(member);
}

const Json& Object(const Json& j, const std::string& field, std::initializer_list<std::string_view> members) {
    return Object(j, field, std::vector<std::string_view>(members));
}

const Json& Object(const Json& j, const std::string& field, const std::vector<std::string_view>& members) {
    std::string names;
    for (auto m : members)
        names += (names.empty() ? "" : ", ") + std::string(m);
    if (!j.is_object())
        throw DataError(field.empty() ? "(top level)" : field,
                        "an object with " + names + ", got " + j.dump());
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (auto m : members)
            known = known || key == m;
        if (!known) throw DataError(Member(field, key), "no such member; allowed are " + names);
    }
    for (auto m : members)
        if (!j.contains(m)) throw DataError(Member(field, m), "a value (the member is missing)");
    return j;
}

float Float(const Json& j, const std::string& field, float min, float max) {
    const std::string range = "a number in [" + Number(min) + ", " + Number(max) + "]";
    if (!j.is_number()) throw DataError(field, range + ", got " + j.dump());
    const float v = static_cast<float>(j.get<double>());
    if (!std::isfinite(v) || v < min || v > max) throw DataError(field, range + ", got " + j.dump());
    return v;
}

int Int(const Json& j, const std::string& field, int min, int max) {
    const std::string range = "a whole number in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
    if (!j.is_number_integer()) throw DataError(field, range + ", got " + j.dump());
    const auto v = j.get<long long>();
    if (v < min || v > max) throw DataError(field, range + ", got " + j.dump());
    return static_cast<int>(v);
}

bool Bool(const Json& j, const std::string& field) {
    if (!j.is_boolean()) throw DataError(field, "true or false, got " + j.dump());
    return j.get<bool>();
}

std::string String(const Json& j, const std::string& field, bool allowEmpty, std::size_t maxLength) {
    const std::string expected = std::string(allowEmpty ? "a string" : "a non-empty string") +
                                 " of at most " + std::to_string(maxLength) + " bytes, got ";
    if (!j.is_string()) throw DataError(field, expected + j.dump());
    const auto& text = j.get_ref<const std::string&>();
    if ((text.empty() && !allowEmpty) || text.size() > maxLength) throw DataError(field, expected + j.dump());
    return text;
}

glm::vec2 Vec2(const Json& j, const std::string& field, float min, float max) {
    const auto v = Floats<2>(j, field, min, max);
    return {v[0], v[1]};
}

glm::vec3 Vec3(const Json& j, const std::string& field, float limit) {
    if (!j.is_array() || j.size() != 3) throw DataError(field, "[x, y, z], got " + j.dump());
    return {Float(j[0], field + "[0]", -limit, limit), Float(j[1], field + "[1]", -limit, limit),
            Float(j[2], field + "[2]", -limit, limit)};
}

glm::vec4 HexColor(const Json& j, const std::string& field) {
    const std::string expected = "a colour \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump();
    if (!j.is_string()) throw DataError(field, expected);
    const std::string& text = j.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw DataError(field, expected);
    glm::vec4 c(1.0f);
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int v = 0;
        for (std::size_t d = i; d < i + 2; ++d) {
            const char ch = text[d];
            const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                       : -1;
            if (digit < 0) throw DataError(field, expected);
            v = v * 16 + digit;
        }
        c[static_cast<int>(k)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

glm::vec4 ColorArray(const Json& j, const std::string& field) {
    if (!j.is_array() || j.size() != 4) throw DataError(field, "a colour [r, g, b, a], got " + j.dump());
    glm::vec4 c;
    for (int i = 0; i < 4; ++i)
        c[i] = Float(j[static_cast<std::size_t>(i)], field + "[" + std::to_string(i) + "]", 0.0f, 1.0f);
    return c;
}

}  // namespace ck::json_fields
