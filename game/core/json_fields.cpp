// The checked JSON readers of designer data.
#include "game/core/json_fields.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <utility>

namespace ck::json_fields {
namespace {

// Six significant digits hide a float's rounding: the bound 0.01f, widened to a double, is
// 0.0099999998 but reads "0.01" in the message. The longest "%g" form is well within 32
// characters.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Builds the document like the library's own parser, and knows at every moment which field it is in,
// so that what only the data makes wrong (a number too large, nesting too deep) names its field.
class BoundedBuilder {
public:
    // The pointers in `open` lead into this value, so the builder must stay where it is while
    // parsing runs.
    Json root;

    // These handlers return true because false would stop the parser; a failure leaves by
    // exception instead.
    bool null() { return Put(Json()); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(Json(v)); }
    bool string(Json::string_t& v) { return Put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    // The key is kept until the next one arrives, since Put needs it to place the value and Path
    // to name the field. A key only comes inside an object, so `open` is not empty here.
    bool key(Json::string_t& k) {
        open.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool quoteData = true;

    // The parser calls this for syntax errors and for numbers that overflow. It throws in both
    // cases, so parsing never resumes after it.
    bool parse_error(std::size_t position, const std::string& token, const Json::exception& e) {
        // 406: the grammar allows any number of digits, a double does not.
        if (e.id == 406)
            throw DataError(Path(), quoteData ? "a number, got " + token + " (beyond any number's range)"
                                              : "a number within range (the value is not shown)");
        const std::string at = open.empty() ? "" : " at " + Path();
        // The library's own message quotes the last text it read, so with quoteData off only the
        // byte position is given.
        throw std::runtime_error("not valid JSON" + at + " (" +
                                 (quoteData ? e.what() : "byte " + std::to_string(position)) + ")");
    }

private:
    // One entry for each container begun but not yet ended, outermost first.
    struct Open_ {
        // Stays valid although arrays reallocate as they grow: only the innermost open container
        // gains elements, so no container moves while one inside it is open.
        Json* value;
        std::string key;  // the member being read, in an object
    };
    std::vector<Open_> open;

    // The field the next value belongs to: "look.world.sky", "lvLength[1][0]".
    // Deep paths are cut after a few steps: the start says where in the file to look.
    std::string Path() const {
        std::string path;
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (i == 8) return path + "...";
            const Json& o = *open[i].value;
            // An open container is the last element of its parent; the innermost one awaits its next.
            const bool inner = i + 1 == open.size();
            // Reading `{"lvLength": [[5], [1e999` fails with three containers open. The object
            // gives "lvLength"; the outer array already holds its second, open element, so 2 - 1
            // gives "[1]"; the inner one is still empty, so 0 gives "[0]".
            if (o.is_object())
                path = Member(path, open[i].key);
            else
                path += "[" + std::to_string(o.size() - (inner ? 0 : 1)) + "]";
        }
        return path.empty() ? "(top level)" : path;
    }
    // Stores a value as the root, under the current key or at the array's end, and returns its
    // final address, which Open keeps for the children to come.
    Json* Put(Json v) {
        if (open.empty()) {
            root = std::move(v);
            return &root;
        }
        Json& parent = *open.back().value;
        // A member that occurs twice in one object keeps its last value.
        if (parent.is_object()) return &(parent[open.back().key] = std::move(v));
        parent.push_back(std::move(v));
        return &parent.back();
    }
    bool Open(Json container) {
        // Checked before the container is stored, so Path still names the place it would have
        // taken. The 64th level finds 63 open and passes; the 65th throws.
        if (static_cast<int>(open.size()) >= kMaxDepth)
            throw DataError(
                Path(), "at most " + std::to_string(kMaxDepth) + " arrays and objects nested in each other");
        // Put runs before the push, while `open.back()` is still the parent. Reversed, the
        // container would be put into itself.
        open.push_back({Put(std::move(container)), {}});
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }
};

}  // namespace

Json Parse(std::string_view text, bool quoteData) {
    BoundedBuilder builder;
    builder.quoteData = quoteData;
    // The result can be ignored: every failure throws. Empty text and text after the document's
    // end are syntax errors too.
    Json::sax_parse(text, &builder);
    return std::move(builder.root);
}

std::string Shown(const Json& j) {
    std::string text = j.dump();
    // 77 bytes and three dots make 80; a text of exactly 80 bytes stays whole.
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

std::string Member(const std::string& parent, std::string_view member) {
    return parent.empty() ? std::string(member) : parent + "." + std::string(member);
}

const Json& Object(const Json& j, const std::string& field, std::initializer_list<std::string_view> members) {
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // one again without end.
    return Object(j, field, std::vector<std::string_view>(members));
}

const Json& Object(const Json& j, const std::string& field, const std::vector<std::string_view>& members,
                   const std::vector<std::string_view>& optional, bool showValue) {
    std::string names;
    for (auto m : members)
        names += (names.empty() ? "" : ", ") + std::string(m);
    if (!j.is_object())
        throw DataError(field.empty() ? "(top level)" : field,
                        "an object with " + names + (showValue ? ", got " + Shown(j) : ""));
    // Unknown members are looked for before missing ones, so a misspelt "widht" is reported under
    // the name the file contains, not as a missing "width".
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (auto m : members)
            known = known || key == m;
        if (!known) throw DataError(Member(field, key), "no such member; allowed are " + names);
    }
    // `optional` only lifts the duty to be present. A name listed there but not in `members` is
    // still refused by the loop above.
    for (auto m : members) {
        bool mayLack = false;
        for (auto o : optional)
            mayLack = mayLack || o == m;
        if (!mayLack && !j.contains(m)) throw DataError(Member(field, m), "a value (the member is missing)");
    }
    return j;
}

float Float(const Json& j, const std::string& field, float min, float max) {
    const std::string range = "a number in [" + Number(min) + ", " + Number(max) + "]";
    if (!j.is_number()) throw DataError(field, range + ", got " + Shown(j));
    const double d = j.get<double>();
    // Beyond a float's range the cast itself is undefined.
    if (!(std::abs(d) <= std::numeric_limits<float>::max()))
        throw DataError(field, range + ", got " + Shown(j));
    // Narrowed before comparing: as a double, 0.1 lies just below 0.1f and would fail a minimum of
    // 0.1f; as a float it equals it.
    const float v = static_cast<float>(d);
    if (v < min || v > max) throw DataError(field, range + ", got " + Shown(j));
    return v;
}

int Int(const Json& j, const std::string& field, int min, int max) {
    const std::string range = "a whole number in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
    // 2.0 is refused too, since the parser stores a number with a point or an exponent as floating
    // point.
    if (!j.is_number_integer()) throw DataError(field, range + ", got " + Shown(j));
    const auto v = j.get<long long>();
    if (v < min || v > max) throw DataError(field, range + ", got " + Shown(j));
    return static_cast<int>(v);
}

bool Bool(const Json& j, const std::string& field) {
    if (!j.is_boolean()) throw DataError(field, "true or false, got " + Shown(j));
    return j.get<bool>();
}

std::string String(const Json& j, const std::string& field, bool allowEmpty, std::size_t maxLength) {
    const std::string expected = std::string(allowEmpty ? "a string" : "a non-empty string") +
                                 " of at most " + std::to_string(maxLength) + " bytes, got ";
    if (!j.is_string()) throw DataError(field, expected + Shown(j));
    const auto& text = j.get_ref<const std::string&>();
    if ((text.empty() && !allowEmpty) || text.size() > maxLength) throw DataError(field, expected + Shown(j));
    return text;
}

// The length is checked before anything is written, but when element i fails, out[0 .. i) has
// already been overwritten.
void Floats(const Json& j, const std::string& field, float min, float max, float* out, std::size_t count) {
    if (!j.is_array() || j.size() != count)
        throw DataError(field, "an array of " + std::to_string(count) + " numbers, got " + Shown(j));
    for (std::size_t i = 0; i < count; ++i)
        out[i] = Float(j[i], field + "[" + std::to_string(i) + "]", min, max);
}

glm::vec2 Vec2(const Json& j, const std::string& field, float min, float max) {
    const auto v = Floats<2>(j, field, min, max);
    return {v[0], v[1]};
}

// The range is symmetric: a limit of 10 accepts -10 to 10 on each axis, and an error names the
// axis by index, such as "[1]" for y.
glm::vec3 Vec3(const Json& j, const std::string& field, float limit) {
    if (!j.is_array() || j.size() != 3) throw DataError(field, "[x, y, z], got " + Shown(j));
    return {Float(j[0], field + "[0]", -limit, limit), Float(j[1], field + "[1]", -limit, limit),
            Float(j[2], field + "[2]", -limit, limit)};
}

glm::vec4 HexColor(const Json& j, const std::string& field) {
    const std::string expected = "a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Shown(j);
    if (!j.is_string()) throw DataError(field, expected);
    const std::string& text = j.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw DataError(field, expected);
    // Alpha starts at 1, so a six-digit colour is opaque.
    glm::vec4 c(1.0f);
    // `i` steps over digit pairs after the '#', `k` over channels. "#ff8000" gives 255/255 = 1,
    // then 8 * 16 + 0 = 128 and 128/255, about 0.502, then 0. The length check above guarantees
    // that each pair is complete.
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

// Unlike in HexColor, alpha is required here: three elements are refused.
glm::vec4 ColorArray(const Json& j, const std::string& field) {
    if (!j.is_array() || j.size() != 4) throw DataError(field, "a colour [r, g, b, a], got " + Shown(j));
    glm::vec4 c;
    for (int i = 0; i < 4; ++i)
        c[i] = Float(j[static_cast<std::size_t>(i)], field + "[" + std::to_string(i) + "]", 0.0f, 1.0f);
    return c;
}

}  // namespace ck::json_fields
