// Reading, writing and showing described fields.
#include "game/core/fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/curve.h"
#include "engine/core/data_error.h"
#include "game/core/json_fields.h"

namespace ck {
// Moves described records between memory and JSON, given only a list of Field descriptors and an
// untyped record pointer. ReadFields checks the document's shape group by group and hands each
// leaf to ReadValue, which validates and stores it; WriteFields and FieldJson go the other way.
// The text and tool functions at the end use the same two paths, so an edit meets the same limits
// as loading. Bad data travels as a DataError, which SetField and SetFieldText turn into a
// returned message. The secrecy test looks through nested lists, so one secret field masks the
// whole enclosing field in text.
bool HasSecretFields(std::span<const Field> fields) {
    for (const Field& f : fields)
        if (f.secret || (f.nested && HasSecretFields(f.nested()))) return true;
    return false;
}

namespace {

using Json = nlohmann::json;
constexpr auto HasSecret = HasSecretFields;
using json_fields::Member;
using json_fields::Shown;

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// A float as the shortest decimal that reads back as the same float (0.3f is 0.3, not 0.30000001).
Json FloatJson(float v) {
    char text[32];
    // With no precision given, to_chars writes the shortest text that reads back as the same
    // float, which fits easily in 32 characters. It adds no terminator, so the text is copied into
    // a string before strtod sees it.
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return Json(std::strtod(std::string(text, end).c_str(), nullptr));
}

// Nothing checks V against the descriptor, so each caller must name exactly the type that belongs
// to the field's kind. The reference is mutable even though the record is const; callers must only
// read through it.
template <class V>
V& At(const void* record, const Field& f) {
    return *static_cast<V*>(f.at(record));
}

// Each component is clamped to 0..1, scaled to 255 and rounded, which keeps it to two digits. An
// alpha of 1 is left out: (1, 0.5, 0, 1) gives 127.5 for green, rounded to 128, so the text is
// #FF8000; with alpha 0.5 it is #FF800080.
std::string HexText(const float* c, int count) {
    std::string text = "#";
    for (int i = 0; i < count; ++i) {
        if (i == 3 && c[3] >= 1.0f) break;
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X",
                      static_cast<int>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255)));
        text += hex;
    }
    return text;
}

std::string ClipName(const std::shared_ptr<AudioClip>& clip) {
    return clip ? clip->Name() : std::string();
}

// JSON null is accepted only where nullable is set, which ReadValue does for an optional Clip
// field. Entries of a Clips list pass false, so a null there is an error.
std::shared_ptr<AudioClip> ReadClip(const Json& j, const std::string& path, bool nullable) {
    if (nullable && j.is_null()) return nullptr;
    if (!j.is_string()) throw DataError(path, "a clip name (\"\" for none), got " + Shown(j));
    return AudioClip::Named(j.get_ref<const std::string&>());
}

// Builds the wording for a rejected name. Without f.expected the names are quoted, as in: one of
// "Left", "Right". With it, say "a direction", the result is: a direction (Left, Right).
std::string EnumExpectation(const Field& f) {
    std::string names;
    for (std::string_view n : f.names) {
        if (f.expected.empty())
            names += (names.empty() ? "\"" : ", \"") + std::string(n) + "\"";
        else
            names += (names.empty() ? "" : ", ") + std::string(n);
    }
    return f.expected.empty() ? "one of " + names : std::string(f.expected) + " (" + names + ")";
}

void ReadValue(void* record, const Field& f, const Json& j, const std::string& path) {
    using namespace json_fields;
    // Comes before the general cases because their messages quote the rejected value through
    // Shown(j); this one states only the limit, counted in bytes.
    if (f.secret && f.kind == FieldKind::String) {
        if (!j.is_string() || j.get_ref<const std::string&>().size() > f.max)
            throw DataError(path, "a string of at most " + std::to_string(static_cast<std::size_t>(f.max)) +
                                      " bytes (the value is not shown)");
        *static_cast<std::string*>(f.at(record)) = j.get<std::string>();
        return;
    }
    // A custom reader gets the whole record, not a member, so this is settled before f.at is
    // called.
    if (f.kind == FieldKind::Custom) {
        f.read(record, j, path);
        return;
    }
    void* m = f.at(record);
    switch (f.kind) {
        case FieldKind::Bool: *static_cast<bool*>(m) = Bool(j, path); break;
        case FieldKind::Int:
            *static_cast<std::int32_t*>(m) = Int(j, path, static_cast<int>(f.min), static_cast<int>(f.max));
            break;
        case FieldKind::Float:
            *static_cast<float*>(m) =
                json_fields::Float(j, path, static_cast<float>(f.min), static_cast<float>(f.max));
            break;
        case FieldKind::String:
            *static_cast<std::string*>(m) =
                json_fields::String(j, path, f.allowEmpty, static_cast<std::size_t>(f.max));
            break;
        case FieldKind::Enum: {
            // The position of the matching name is stored as the enum's value, so names must be
            // listed in value order from 0 with no gaps: "Warning" at position 2 becomes 2. The
            // match is case-sensitive, and a number is refused even if it is a valid value.
            if (j.is_string())
                for (std::size_t v = 0; v < f.names.size(); ++v)
                    if (j.get_ref<const std::string&>() == f.names[v]) {
                        f.setEnum(m, static_cast<int>(v));
                        return;
                    }
            throw DataError(path, EnumExpectation(f) + ", got " + Shown(j));
        }
        case FieldKind::Vec2:
        case FieldKind::Floats:
            json_fields::Floats(j, path, static_cast<float>(f.min), static_cast<float>(f.max),
                                static_cast<float*>(m), static_cast<std::size_t>(f.count));
            break;
        case FieldKind::Vec3: *static_cast<glm::vec3*>(m) = Vec3(j, path, static_cast<float>(f.max)); break;
        case FieldKind::HexColor: {
            const glm::vec4 c = json_fields::HexColor(j, path);
            // The parser yields four components, but a member with count 3 has room for three;
            // copying by count drops the alpha there.
            for (int i = 0; i < f.count; ++i)
                static_cast<float*>(m)[i] = c[i];
            break;
        }
        case FieldKind::HexColors: {
            auto& colors = *static_cast<std::vector<glm::vec4>*>(m);
            if (!j.is_array() || j.size() < f.min || j.size() > f.max)
                throw DataError(path, "an array of " + std::to_string(static_cast<std::size_t>(f.min)) +
                                          " to " + std::to_string(static_cast<std::size_t>(f.max)) +
                                          " colours, got " + Shown(j));
            colors.clear();
            for (std::size_t i = 0; i < j.size(); ++i)
                colors.push_back(json_fields::HexColor(j[i], Index(path, i)));
            break;
        }
        case FieldKind::ColorArray: *static_cast<glm::vec4*>(m) = ColorArray(j, path); break;
        case FieldKind::Curve: *static_cast<ck::Curve*>(m) = ck::Curve::FromJson(j, path); break;
        case FieldKind::Clip:
            *static_cast<std::shared_ptr<AudioClip>*>(m) = ReadClip(j, path, f.optional);
            break;
        case FieldKind::Clips: {
            auto& clips = *static_cast<std::vector<std::shared_ptr<AudioClip>>*>(m);
            if (!j.is_array() || j.size() < f.min || j.size() > f.max)
                throw DataError(path, "an array of clip names, got " + Shown(j));
            clips.clear();
            for (std::size_t i = 0; i < j.size(); ++i)
                clips.push_back(ReadClip(j[i], Index(path, i), false));
            break;
        }
        case FieldKind::Strings: {
            auto& names = *static_cast<std::vector<std::string>*>(m);
            if (!j.is_array() || j.size() < f.min || j.size() > f.max)
                throw DataError(path, "an array of " + std::to_string(static_cast<std::size_t>(f.min)) +
                                          " to " + std::to_string(static_cast<std::size_t>(f.max)) + " " +
                                          std::string(f.expected) + ", got " + Shown(j));
            // Filled aside and moved over at the end, so a bad entry throws while the old list is
            // still whole.
            std::vector<std::string> read;
            for (std::size_t i = 0; i < j.size(); ++i)
                read.push_back(json_fields::String(j[i], Index(path, i)));
            names = std::move(read);
            break;
        }
        case FieldKind::Record:
            ReadFields(m, f.nested(), j, path);
            // The check runs after all nested fields are stored, so it can compare them with each
            // other.
            if (f.check) f.check(m, path);
            break;
        case FieldKind::Rows: {
            // A max of 0 turns off both count limits, leaving only the test that the value is an
            // array.
            if (f.max > 0 && (!j.is_array() || j.size() < f.min || j.size() > f.max))
                throw DataError(path, "an array of " + std::to_string(static_cast<std::size_t>(f.min)) +
                                          " to " + std::to_string(static_cast<std::size_t>(f.max)) + " " +
                                          std::string(f.expected) + ", got " + Shown(j));
            if (!j.is_array())
                throw DataError(path, "an array of " + std::string(f.expected) + ", got " + Shown(j));
            // Sized once, before any element address is taken, so no address is used across a
            // resize.
            f.resize(m, j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                ReadFields(f.element(m, i), f.nested(), j[i], Index(path, i));
                if (f.check) f.check(f.element(m, i), Index(path, i));
            }
            break;
        }
        case FieldKind::Custom: break;
    }
}

// The fields under `prefix` ("world." for "world.sky") form one object of the document.
void ReadGroup(void* record, std::span<const Field> fields, const Json& j, const std::string& path,
               std::string_view prefix) {
    // Collects the names expected at this level. Given the fields "name", "world.sky" and
    // "world.fog", an empty prefix yields name and world; the prefix "world." then yields sky and
    // fog.
    std::vector<std::string_view> members;
    std::vector<std::string_view> optional;
    for (const Field& f : fields) {
        // A field with neither an address nor a reader cannot be loaded, so it is not among the
        // expected members.
        if (!f.name.starts_with(prefix) || (!f.at && !f.read)) continue;
        std::string_view rest = f.name.substr(prefix.size());
        const bool leaf = rest.find('.') == std::string_view::npos;
        rest = rest.substr(0, rest.find('.'));
        bool seen = false;
        for (auto m : members)
            seen = seen || m == rest;
        if (!seen) members.push_back(rest);
        // Only a leaf can be optional. A group such as world is not listed as optional even when
        // each field in it is.
        if (leaf && f.optional) optional.push_back(rest);
    }
    // Runs before any value of this level is stored. The secrecy test covers the full field list,
    // not just this prefix, so one secret field affects the call for each group.
    json_fields::Object(j, path, members, optional, !HasSecret(fields));
    for (std::string_view m : members) {
        const std::string key(m);
        const std::string at = Member(path, m);
        const Field* leaf = FindField(fields, std::string(prefix) + key);
        if (!leaf) {
            // j is const, and operator[] on a const object requires the key to exist; this rests
            // on the Object call above for the group's presence.
            ReadGroup(record, fields, j[key], at, std::string(prefix) + key + ".");
            continue;
        }
        auto it = j.find(key);
        // An absent optional member, or one given as null, leaves the record's current value
        // alone. A Clip is the exception: its null goes on to ReadValue, which stores no clip.
        if (it == j.end() || (leaf->optional && it->is_null() && leaf->kind != FieldKind::Clip)) continue;
        ReadValue(record, *leaf, *it, at);
    }
}

// Walks a dotted name and creates the objects on the way: "world.sky" ends at out["world"]["sky"].
// operator[] turns a null into an object but throws on any other non-object, so one name cannot be
// both a value and a group.
Json* Slot(Json& out, std::string_view name) {
    Json* at = &out;
    while (true) {
        const auto dot = name.find('.');
        at = &(*at)[std::string(name.substr(0, dot))];
        if (dot == std::string_view::npos) return at;
        name.remove_prefix(dot + 1);
    }
}

Json ValueJson(const FieldValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::vector<double>>)
                return Json(v);
            else
                return Json(v);
        },
        value);
}

}  // namespace

// Values are stored as they are read, so a DataError leaves the earlier ones changed; a caller
// that needs all or nothing should read into a copy.
void ReadFields(void* record, std::span<const Field> fields, const Json& json, const std::string& path) {
    ReadGroup(record, fields, json, path, "");
}

// Members already in an object are kept unless a field has the same name, so several lists can be
// written into one document.
void WriteFields(const void* record, std::span<const Field> fields, Json& out) {
    if (!out.is_object()) out = Json::object();
    for (const Field& f : fields) {
        Json* slot = Slot(out, f.name);
        if (f.kind == FieldKind::Custom && f.write)
            f.write(record, *slot);
        else
            *slot = FieldJson(record, f);
    }
}

Json FieldJson(const void* record, const Field& f) {
    // Must come first: a computed value is obtained by a call, and the cases below would ask f.at
    // for an address.
    if (f.compute) {
        const FieldValue v = f.compute(record);
        if (f.kind == FieldKind::Enum) {
            // A negative value becomes a huge unsigned number here, fails the bounds test and
            // turns back on the second cast, so -1 is written as -1.
            const auto i = static_cast<std::size_t>(std::get<std::int64_t>(v));
            return i < f.names.size() ? Json(std::string(f.names[i])) : Json(static_cast<std::int64_t>(i));
        }
        if (f.kind == FieldKind::Float) return FloatJson(static_cast<float>(std::get<double>(v)));
        return ValueJson(v);
    }
    if (f.kind == FieldKind::Custom) {
        Json out;
        if (f.write) f.write(record, out);
        return out;
    }
    switch (f.kind) {
        case FieldKind::Bool: return At<bool>(record, f);
        case FieldKind::Int: return At<std::int32_t>(record, f);
        case FieldKind::Float: return FloatJson(At<float>(record, f));
        case FieldKind::String: return At<std::string>(record, f);
        case FieldKind::Enum: {
            const int v = f.getEnum(f.at(record));
            if (v >= 0 && static_cast<std::size_t>(v) < f.names.size())
                return std::string(f.names[static_cast<std::size_t>(v)]);
            // An enum value without a name is written as its number, which ReadValue does not
            // accept back.
            return v;
        }
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Floats:
        case FieldKind::ColorArray: {
            const float* v = static_cast<const float*>(f.at(record));
            // ColorArray is a glm::vec4, so its length is fixed at four here and f.count is not
            // consulted.
            const int n = f.kind == FieldKind::ColorArray ? 4 : f.count;
            Json out = Json::array();
            for (int i = 0; i < n; ++i)
                out.push_back(FloatJson(v[i]));
            return out;
        }
        case FieldKind::HexColor: return HexText(static_cast<const float*>(f.at(record)), f.count);
        case FieldKind::HexColors: {
            Json out = Json::array();
            for (const glm::vec4& c : At<std::vector<glm::vec4>>(record, f))
                out.push_back(HexText(&c[0], 4));
            return out;
        }
        case FieldKind::Curve: {
            Json out = Json::array();
            for (const Keyframe& k : At<ck::Curve>(record, f).Keys())
                out.push_back(
                    {FloatJson(k.time), FloatJson(k.value), FloatJson(k.inTangent), FloatJson(k.outTangent)});
            return out;
        }
        case FieldKind::Clip: return ClipName(At<std::shared_ptr<AudioClip>>(record, f));
        case FieldKind::Clips: {
            Json out = Json::array();
            for (const auto& clip : At<std::vector<std::shared_ptr<AudioClip>>>(record, f))
                out.push_back(ClipName(clip));
            return out;
        }
        case FieldKind::Strings: return At<std::vector<std::string>>(record, f);
        case FieldKind::Record: {
            Json out = Json::object();
            WriteFields(f.at(record), f.nested(), out);
            return out;
        }
        case FieldKind::Rows: {
            Json out = Json::array();
            const void* rows = f.at(record);
            for (std::size_t i = 0; i < f.size(rows); ++i) {
                Json row = Json::object();
                WriteFields(f.element(rows, i), f.nested(), row);
                out.push_back(std::move(row));
            }
            return out;
        }
        case FieldKind::Custom: break;
    }
    return nullptr;
}

// The secrecy test precedes FieldJson, so a masked value is not even built. Enum names appear
// bare, while strings keep their JSON quotes, which makes an empty one visible.
std::string FieldText(const void* record, const Field& field) {
    if (field.secret || (field.nested && HasSecret(field.nested()))) return "(not shown)";
    const Json j = FieldJson(record, field);
    if (field.kind == FieldKind::Enum && j.is_string()) return j.get<std::string>();
    return j.dump();
}

FieldValue GetField(const void* record, const Field& field) {
    if (field.secret || (field.nested && HasSecret(field.nested()))) return std::string("(not shown)");
    const Json j = FieldJson(record, field);
    switch (field.kind) {
        case FieldKind::Bool: return j.get<bool>();
        case FieldKind::Int: return j.get<std::int64_t>();
        case FieldKind::Float: return j.get<double>();
        case FieldKind::String:
        case FieldKind::Clip: return j.get<std::string>();
        case FieldKind::Enum: return j.is_string() ? j.get<std::string>() : j.dump();
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Floats:
        case FieldKind::ColorArray: return j.get<std::vector<double>>();
        // The JSON form would be rounded hex text, so the components are taken straight from the
        // record, unrounded and as many as count says.
        case FieldKind::HexColor: {
            const float* c = static_cast<const float*>(field.at(record));
            return std::vector<double>(c, c + field.count);
        }
        // Lists, curves, records and custom fields come back as JSON text; SetField parses such
        // text again for a curve.
        default: return j.dump();
    }
}

namespace {
// Returns an empty string on success, otherwise a phrase for what was expected, without the path.
// Constant and computed fields, and custom ones without a reader, are refused before the record is
// touched. Exceptions other than DataError pass through to the caller.
std::string SetJson(void* record, const Field& field, const Json& value) {
    if (field.constant || field.compute || (field.kind == FieldKind::Custom && !field.read))
        return "a field that can be changed";
    try {
        ReadValue(record, field, value, std::string(field.name));
    } catch (const DataError& e) {
        return e.Expected();
    }
    return "";
}
}  // namespace

std::string SetFieldText(void* record, const Field& field, std::string_view text) {
    Json value;
    try {
        value = json_fields::Parse(text);
    } catch (const std::exception&) {
        // Names and strings may be written bare.
        value = std::string(text);
    }
    // Text that happens to be valid JSON is still taken literally for these kinds: typing 123 into
    // a string field stores "123", while a quoted "abc" loses its quotes.
    if ((field.kind == FieldKind::String || field.kind == FieldKind::Clip) && !value.is_string())
        value = std::string(text);
    return SetJson(record, field, value);
}

std::string SetField(void* record, const Field& field, const FieldValue& value) {
    Json j = ValueJson(value);
    // Tools hold colours as components; the data writes them as text.
    if (field.kind == FieldKind::HexColor && j.is_array()) {
        // Alpha starts at 1, so three components give an opaque colour: [1, 0, 0] becomes #FF0000.
        // Going through hex rounds each channel to a step of 1/255.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size() && i < 4; ++i)
            c[i] = j[i].get<float>();
        j = HexText(c, 4);
    }
    if (field.kind == FieldKind::Curve && j.is_string()) {
        try {
            // If the text does not parse, j stays a string and the curve reader decides what to
            // make of it.
            j = json_fields::Parse(j.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return SetJson(record, field, j);
}

std::string FieldsSuffix(const void* record, std::span<const Field> fields) {
    if (fields.empty()) return "";
    std::string text = " {";
    for (const Field& f : fields) {
        // The opening " {" is two characters long, so the comma is left out before the first field
        // only.
        if (text.size() > 2) text += ", ";
        text += std::string(f.name) + "=" + FieldText(record, f);
    }
    return text + "}";
}

// Matches the full dotted name and returns the first hit. The null result matters: ReadGroup takes
// it to mean that the name is a group and descends.
const Field* FindField(std::span<const Field> fields, std::string_view name) {
    for (const Field& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace ck
