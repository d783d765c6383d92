// Field descriptions: a record lists its fields once, and its JSON reader and writer, the event trace,
// analytics and the tuning tools all work from that list.
//
// A record describes itself with a static member function next to its members:
//
//     static constexpr auto Fields() {
//         using F = FieldMaker<BloomSettings>;
//         return std::array{F::Bool<&BloomSettings::enabled>("enabled"),
//                           F::Float<&BloomSettings::intensity>("intensity", 0.0f, 10.0f), ...};
//     }
//
// Names are spelled as in the data. A dotted name ("world.sky") lies in nested objects of the document
// while the member stays flat in the record. Event records mark their analytics parameters with
// .Analytics() and the record itself with `static constexpr bool AnalyticsEvent = true`.
// Descriptions are constant data: no allocation, no registration, nothing at run time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace ck {

class AudioClip;
class Curve;

enum class FieldKind {
    Bool,
    Int,         // int32
    Float,       // float
    String,      // std::string
    Enum,        // an enumeration, written as its value's name
    Vec2,        // glm::vec2 as [x, y]
    Vec3,        // glm::vec3 as [x, y, z]
    Floats,      // std::array<float, N> as [a, b, ...]
    HexColor,    // glm::vec4 or glm::vec3 as "#rrggbb" or "#rrggbbaa"
    HexColors,   // std::vector<glm::vec4> as an array of those
    ColorArray,  // glm::vec4 as [r, g, b, a], each 0..1
    Curve,       // ck::Curve
    Clip,        // std::shared_ptr<AudioClip> by name, "" for none
    Clips,       // std::vector<std::shared_ptr<AudioClip>>
    Strings,     // std::vector<std::string>, each non-empty
    Record,      // a described record, as an object
    Rows,        // std::vector of a described record, as an array of objects
    Custom,      // read, written and shown by functions of its record
};

// A field's value for tools, whatever its kind: numbers as double, enumerations and clips by name,
// vectors and colours as their components, anything else as its JSON text.
using FieldValue = std::variant<bool, std::int64_t, double, std::string, std::vector<double>>;

struct Field {
    std::string_view name;
    FieldKind kind = FieldKind::Custom;
    double min = 0;  // Int, Float, Vec*, Floats: each number; HexColors, Clips, Rows, Strings: the count
    double max = 0;  // also String: the length in bytes
    int count = 0;   // Floats: how many; HexColor: 3 or 4 components
    bool allowEmpty = false;                  // String
    std::span<const std::string_view> names;  // Enum: the name of each value, by value
    // Enum: what the names are ("a vibration type name"), or empty for `one of "A", "B"`. Rows and
    // Strings: what the array holds ("feedback rows").
    std::string_view expected;
    bool analytics = false;  // an analytics parameter of an event record
    bool optional = false;   // may be left out or null; then the member keeps its default
    bool constant = false;   // a const member (event records): shown, never set
    bool secret = false;     // never shown: not in messages, traces or tools (keys)

    // The member inside a record; null for a computed field.
    void* (*at)(const void* record) = nullptr;
    // A computed field (an event's derived property): its value (an enumeration's as its number).
    FieldValue (*compute)(const void* record) = nullptr;
    // Enum members.
    int (*getEnum)(const void* member) = nullptr;
    void (*setEnum)(void* member, int value) = nullptr;
    // Record and Rows: the fields of the element, and its checks across fields (its static
    // CheckFields(const T&, const std::string& path), which throws DataError), if it has any.
    std::span<const Field> (*nested)() = nullptr;
    void (*check)(const void* element, const std::string& path) = nullptr;
    // Rows: the vector.
    std::size_t (*size)(const void* member) = nullptr;
    void* (*element)(const void* member, std::size_t index) = nullptr;
    void (*resize)(void* member, std::size_t count) = nullptr;
    // Custom: reads the value at `path` into the record (throws DataError), and writes it as JSON.
    void (*read)(void* record, const nlohmann::json& value, const std::string& path) = nullptr;
    void (*write)(const void* record, nlohmann::json& out) = nullptr;

    constexpr Field Analytics() const {
        Field f = *this;
        f.analytics = true;
        return f;
    }
    constexpr Field Secret() const {
        Field f = *this;
        f.secret = true;
        return f;
    }
    constexpr Field Optional() const {
        Field f = *this;
        f.optional = true;
        return f;
    }
};

namespace detail {
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// The names of an enumeration's values, 0, 1, ... for as long as ToString (found next to the
// enumeration) knows them.
template <class E>
constexpr std::size_t EnumCount() {
    std::size_t n = 0;
    while (n < 256 && !ToString(static_cast<E>(n)).empty())
        ++n;
    return n;
}
template <class E>
constexpr auto MakeEnumNames() {
    std::array<std::string_view, EnumCount<E>()> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = ToString(static_cast<E>(i));
    return names;
}
template <class E>
inline constexpr auto enumNames = MakeEnumNames<E>();
}  // namespace detail

// The fields of a type that cannot list them itself (an engine type read from game data): specialise
// FieldsFor<T> with a static constexpr Fields() next to the record that holds it.
template <class T>
struct FieldsFor;

namespace detail {
template <class T>
constexpr auto ListFields() {
    if constexpr (requires { T::Fields(); })
        return T::Fields();
    else
        return FieldsFor<T>::Fields();
}
}  // namespace detail

// The fields a record describes; empty for a record without a Fields() function.
template <class T>
inline constexpr auto fieldsOf = detail::ListFields<T>();
template <class T>
constexpr std::span<const Field> FieldsOf() {
    if constexpr (
        requires { T::Fields(); } || requires { FieldsFor<T>::Fields(); })
        return fieldsOf<T>;
    else
        return {};
}

// Builds the fields of record type T from its member pointers (members of T or of a base of T).
template <class T>
struct FieldMaker {
    template <auto M>
    using Member = std::remove_cvref_t<decltype(std::declval<const T&>().*M)>;

    template <auto M>
    static void* At(const void* record) {
        return const_cast<void*>(static_cast<const void*>(&(static_cast<const T*>(record)->*M)));
    }
    template <auto M>
    static constexpr Field Make(std::string_view name, FieldKind kind) {
        Field f;
        f.name = name;
        f.kind = kind;
        f.at = &At<M>;
        f.constant = std::is_const_v<std::remove_reference_t<decltype(std::declval<T&>().*M)>>;
        return f;
    }

    template <auto M>
    static constexpr Field Bool(std::string_view name) {
        static_assert(std::is_same_v<Member<M>, bool>);
        return Make<M>(name, FieldKind::Bool);
    }
    template <auto M>
    static constexpr Field Int(std::string_view name, int min = std::numeric_limits<std::int32_t>::min(),
                               int max = std::numeric_limits<std::int32_t>::max()) {
        static_assert(std::is_same_v<Member<M>, std::int32_t>);
        Field f = Make<M>(name, FieldKind::Int);
        f.min = min;
        f.max = max;
        return f;
    }
    template <auto M>
    static constexpr Field Float(std::string_view name, float min = -std::numeric_limits<float>::max(),
                                 float max = std::numeric_limits<float>::max()) {
        static_assert(std::is_same_v<Member<M>, float>);
        Field f = Make<M>(name, FieldKind::Float);
        f.min = min;
        f.max = max;
        return f;
    }
    template <auto M>
    static constexpr Field String(std::string_view name, bool allowEmpty = false,
                                  std::size_t maxLength = 4096) {
        static_assert(std::is_same_v<Member<M>, std::string>);
        Field f = Make<M>(name, FieldKind::String);
        f.allowEmpty = allowEmpty;
        f.max = static_cast<double>(maxLength);
        return f;
    }
    // An enumeration by the names ToString gives its values; `expected` says what they are.
    template <auto M>
    static constexpr Field Enum(std::string_view name, std::string_view expected = {}) {
        using E = Member<M>;
        static_assert(std::is_enum_v<E>);
        Field f = Make<M>(name, FieldKind::Enum);
        f.names = detail::enumNames<E>;
        f.expected = expected;
        f.getEnum = [](const void* m) { return static_cast<int>(*static_cast<const E*>(m)); };
        f.setEnum = [](void* m, int v) { *static_cast<E*>(m) = static_cast<E>(v); };
        return f;
    }
    // The std::string member N of T's member M (a value wrapped in a class of its own).
    template <auto M, auto N>
    static constexpr Field StringIn(std::string_view name, bool allowEmpty = false,
                                    std::size_t maxLength = 4096) {
        Field f;
        f.name = name;
        f.kind = FieldKind::String;
        f.allowEmpty = allowEmpty;
        f.max = static_cast<double>(maxLength);
        f.at = [](const void* record) -> void* {
            return const_cast<std::string*>(&((static_cast<const T*>(record)->*M).*N));
        };
        return f;
    }
    // glm::vec2, glm::vec3 or std::array<float, N>, each number in [min, max].
    template <auto M>
    static constexpr Field Floats(std::string_view name, float min = -std::numeric_limits<float>::max(),
                                  float max = std::numeric_limits<float>::max()) {
        using V = Member<M>;
        FieldKind kind = FieldKind::Floats;
        if constexpr (std::is_same_v<V, glm::vec2>)
            kind = FieldKind::Vec2;
        else if constexpr (std::is_same_v<V, glm::vec3>)
            kind = FieldKind::Vec3;
        else
            static_assert(detail::IsStdArray<V>::value && std::is_same_v<typename V::value_type, float>);
        Field f = Make<M>(name, kind);
        f.min = min;
        f.max = max;
        f.count = static_cast<int>(sizeof(V) / sizeof(float));
        return f;
    }
    template <auto M>
    static constexpr Field HexColor(std::string_view name) {
        using V = Member<M>;
        static_assert(std::is_same_v<V, glm::vec4> || std::is_same_v<V, glm::vec3>);
        Field f = Make<M>(name, FieldKind::HexColor);
        f.count = static_cast<int>(sizeof(V) / sizeof(float));
        return f;
    }
    template <auto M>
    static constexpr Field HexColors(std::string_view name, std::size_t minCount, std::size_t maxCount) {
        static_assert(std::is_same_v<Member<M>, std::vector<glm::vec4>>);
        Field f = Make<M>(name, FieldKind::HexColors);
        f.min = static_cast<double>(minCount);
        f.max = static_cast<double>(maxCount);
        return f;
    }
    template <auto M>
    static constexpr Field ColorArray(std::string_view name) {
        static_assert(std::is_same_v<Member<M>, glm::vec4>);
        return Make<M>(name, FieldKind::ColorArray);
    }
    template <auto M>
    static constexpr Field Curve(std::string_view name) {
        static_assert(std::is_same_v<Member<M>, ck::Curve>);
        return Make<M>(name, FieldKind::Curve);
    }
    template <auto M>
    static constexpr Field Clip(std::string_view name) {
        static_assert(std::is_same_v<Member<M>, std::shared_ptr<AudioClip>>);
        return Make<M>(name, FieldKind::Clip);
    }
    template <auto M>
    static constexpr Field Clips(std::string_view name) {
        static_assert(std::is_same_v<Member<M>, std::vector<std::shared_ptr<AudioClip>>>);
        Field f = Make<M>(name, FieldKind::Clips);
        f.max = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
        return f;
    }
    // A std::vector of names, each a non-empty string; `expected` says what they are ("layout names").
    template <auto M>
    static constexpr Field Strings(std::string_view name, std::string_view expected, std::size_t minCount,
                                   std::size_t maxCount) {
        static_assert(std::is_same_v<Member<M>, std::vector<std::string>>);
        Field f = Make<M>(name, FieldKind::Strings);
        f.expected = expected;
        f.min = static_cast<double>(minCount);
        f.max = static_cast<double>(maxCount);
        return f;
    }
    template <class E>
    static constexpr auto CheckOf() {
        void (*check)(const void*, const std::string&) = nullptr;
        if constexpr (requires(const E& e, const std::string& p) { E::CheckFields(e, p); })
            check = [](const void* e, const std::string& path) {
                E::CheckFields(*static_cast<const E*>(e), path);
            };
        return check;
    }
    // A member that is itself a described record.
    template <auto M>
    static constexpr Field Record(std::string_view name) {
        Field f = Make<M>(name, FieldKind::Record);
        f.nested = &FieldsOf<Member<M>>;
        f.check = CheckOf<Member<M>>();
        return f;
    }
    // A std::vector of described records; `expected` names them ("feedback rows"). With maxCount, the
    // array holds minCount to maxCount of them.
    template <auto M>
    static constexpr Field Rows(std::string_view name, std::string_view expected, std::size_t minCount = 0,
                                std::size_t maxCount = 0) {
        using V = Member<M>;
        using E = typename V::value_type;
        Field f = Make<M>(name, FieldKind::Rows);
        f.expected = expected;
        f.min = static_cast<double>(minCount);
        f.max = static_cast<double>(maxCount);
        f.nested = &FieldsOf<E>;
        f.check = CheckOf<E>();
        f.size = [](const void* m) { return static_cast<const V*>(m)->size(); };
        f.element = [](const void* m, std::size_t i) -> void* {
            return const_cast<E*>(&(*static_cast<const V*>(m))[i]);
        };
        f.resize = [](void* m, std::size_t n) { static_cast<V*>(m)->resize(n); };
        return f;
    }
    // A value the record's own functions read and write (several members in one, or a check of its
    // own); `record` points at a T.
    static constexpr Field Custom(std::string_view name,
                                  void (*read)(void* record, const nlohmann::json&, const std::string& path),
                                  void (*write)(const void* record, nlohmann::json& out)) {
        Field f;
        f.name = name;
        f.kind = FieldKind::Custom;
        f.read = read;
        f.write = write;
        return f;
    }
    // A read-only value computed by a const member function of the record (an event's derived
    // property); shown as the function's result. Its type decides the kind.
    template <auto Getter>
    static constexpr Field Property(std::string_view name) {
        using R = std::remove_cvref_t<decltype((std::declval<const T&>().*Getter)())>;
        Field f;
        f.name = name;
        f.constant = true;
        if constexpr (std::is_enum_v<R>) {
            f.kind = FieldKind::Enum;
            f.names = detail::enumNames<R>;
        } else if constexpr (std::is_same_v<R, std::string>) {
            f.kind = FieldKind::String;
        } else if constexpr (std::is_same_v<R, bool>) {
            f.kind = FieldKind::Bool;
        } else if constexpr (std::is_integral_v<R>) {
            f.kind = FieldKind::Int;
        } else {
            static_assert(std::is_floating_point_v<R>, "a property gives a number, a string or an enum");
            f.kind = FieldKind::Float;
        }
        f.compute = [](const void* record) -> FieldValue {
            const R v = (static_cast<const T*>(record)->*Getter)();
            if constexpr (std::is_enum_v<R> || (std::is_integral_v<R> && !std::is_same_v<R, bool>))
                return static_cast<std::int64_t>(v);
            else if constexpr (std::is_floating_point_v<R>)
                return static_cast<double>(v);
            else
                return v;
        };
        return f;
    }
};

// Reads the record's fields from an object (members of dotted names from nested objects): every field
// is required unless optional, no other member is allowed, each value is checked against its range.
// Throws DataError naming the field under `path` ("tile.rocket.active") and what was expected.
void ReadFields(void* record, std::span<const Field> fields, const nlohmann::json& json,
                const std::string& path);
template <class T>
void ReadFields(T& record, const nlohmann::json& json, const std::string& path) {
    ReadFields(&record, FieldsOf<T>(), json, path);
}
// The record as the reader reads it.
void WriteFields(const void* record, std::span<const Field> fields, nlohmann::json& out);
template <class T>
void WriteFields(const T& record, nlohmann::json& out) {
    WriteFields(&record, FieldsOf<T>(), out);
}

// A record and its fields, for code that holds the record by a base class (event records).
struct RecordFields {
    const void* record = nullptr;
    std::span<const Field> fields;
};

// The field's value as JSON, as the writer puts it in a document (enumerations and clips by name).
nlohmann::json FieldJson(const void* record, const Field& field);
// The field's value as text: its JSON, compact ("8", "\"revive\"", "[0,1.5,3]", "Completed" unquoted
// for enumerations).
std::string FieldText(const void* record, const Field& field);
// The value for tools.
FieldValue GetField(const void* record, const Field& field);
// Sets a field from text (its JSON form; enumeration names and strings may be unquoted) or a value,
// checked like the data file's reader. Returns "" on success, else what was expected. A constant or
// computed field refuses.
std::string SetFieldText(void* record, const Field& field, std::string_view text);
std::string SetField(void* record, const Field& field, const FieldValue& value);
// " {name=value, name=value}" for every field, or "" for a record without fields (the event trace).
std::string FieldsSuffix(const void* record, std::span<const Field> fields);
inline std::string FieldsSuffix(const RecordFields& r) {
    return FieldsSuffix(r.record, r.fields);
}

// Whether any field, nested ones too, is secret.
bool HasSecretFields(std::span<const Field> fields);

// The field of that name (dotted names as described), or null.
const Field* FindField(std::span<const Field> fields, std::string_view name);

}  // namespace ck
