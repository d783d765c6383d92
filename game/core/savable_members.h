// Reading and writing the persisted members of a savable as JSON ("Value" or "Dictionary").
#pragma once

#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/core/dictionary_savable.h"
#include "game/core/single_value_savable.h"

namespace ck {

template <class S>
concept SingleValued = requires {
    typename S::ValueType;
}
&&std::derived_from<S, SingleValueSavable<typename S::ValueType>>;
template <class S>
concept Dictionaried = requires {
    typename S::KeyType;
    typename S::MappedType;
}
&&std::derived_from<S, DictionarySavable<typename S::KeyType, typename S::MappedType>>;

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// A stored value as JSON; null stands for an empty reference, which is left out of the document.
template <class T>
nlohmann::ordered_json ValueToJson(const T& value) {
    if constexpr (IsOptional<T>::value)
        return value ? ValueToJson(*value) : nlohmann::ordered_json();
    else
        return nlohmann::ordered_json(value);
}

// Reads a stored value, refusing anything of another JSON type or out of range. Returns false then.
template <class T>
bool ValueFromJson(const nlohmann::ordered_json& json, T& out) {
    if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!ValueFromJson(json, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (!json.is_number_integer()) return false;
        auto v = json.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 &&
             static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return false;
        out = json.get<T>();
        return true;
    } else {
        static_assert(std::is_same_v<T, std::string>, "no JSON form for this savable value type");
        if (!json.is_string()) return false;
        out = json.get<std::string>();
        return true;
    }
}

}  // namespace detail

// What reading one stored element found wrong, if anything.
struct SavableReadProblem {
    enum class Kind {
        None,
        OutOfRange,  // a value of the right type but outside its range: the savable keeps its default
        Unreadable,  // the element cannot be taken as its class at all
    };
    Kind kind = Kind::None;
    std::string what;

    static SavableReadProblem Unreadable(std::string what) { return {Kind::Unreadable, std::move(what)}; }
};

// A single-value savable may bound what it accepts from storage with `static constexpr ValueType
// MinValue, MaxValue`: the game never stores anything outside them, so a stored value outside is damage
// or tampering, and would break what is computed from it (a level number one past the largest int).
template <class S>
concept Bounded = SingleValued<S> && requires {
    { S::MinValue } -> std::convertible_to<typename S::ValueType>;
    { S::MaxValue } -> std::convertible_to<typename S::ValueType>;
};

// The member codec of each kind of savable. Member names follow the persisted member's name with its
// first letter upper-cased: `Value` stays "Value", `dictionary` becomes "Dictionary".
struct SavableMembers {
    template <class S>
    static void Write(const Savable& savable, nlohmann::ordered_json& element) {
        if constexpr (SingleValued<S>) {
            auto value = detail::ValueToJson(static_cast<const S&>(savable).Value());
            if (!value.is_null()) element["Value"] = std::move(value);
        } else {
            static_assert(Dictionaried<S>, "a savable is a single-value or a dictionary savable");
            using Base = DictionarySavable<typename S::KeyType, typename S::MappedType>;
            auto& object = element["Dictionary"] = nlohmann::ordered_json::object();
            for (const auto& [key, value] : static_cast<const Base&>(savable).dictionary)
                object[key] = detail::ValueToJson(value);
        }
    }

    // Assigns the stored members to a freshly created savable (which raises nothing) and leaves it
    // initialized. Returns what was wrong, if anything.
    template <class S>
    static SavableReadProblem Read(Savable& savable, const nlohmann::ordered_json& element) {
        if constexpr (SingleValued<S>) {
            auto& self = static_cast<S&>(savable);
            auto it = element.find("Value");
            if (it == element.end() || it->is_null()) {
                // Nothing stored: keep the default, but count the savable as loaded so that its next
                // change is announced and written.
                (void)self.Value();
                return {};
            }
            typename S::ValueType value{};
            if (!detail::ValueFromJson(*it, value))
                return SavableReadProblem::Unreadable("\"Value\" is " + std::string(it->type_name()) +
                                                      ", not the type the savable holds");
            if constexpr (Bounded<S>) {
                if (value < S::MinValue || value > S::MaxValue) {
                    (void)self.Value();
                    return {SavableReadProblem::Kind::OutOfRange, "\"Value\" " + it->dump() + " is outside " +
                                                                      std::to_string(S::MinValue) + " to " +
                                                                      std::to_string(S::MaxValue)};
                }
            }
            self.SetValue(std::move(value));
            return {};
        } else {
            static_assert(Dictionaried<S>, "a savable is a single-value or a dictionary savable");
            using Base = DictionarySavable<typename S::KeyType, typename S::MappedType>;
            auto& dictionary = static_cast<Base&>(savable).dictionary;
            auto it = element.find("Dictionary");
            if (it == element.end() || it->is_null()) return {};
            if (!it->is_object())
                return SavableReadProblem::Unreadable("\"Dictionary\" is " + std::string(it->type_name()) +
                                                      ", not an object");
            for (const auto& [key, stored] : it->items()) {
                typename S::MappedType value{};
                if (!detail::ValueFromJson(stored, value))
                    return SavableReadProblem::Unreadable("the entry \"" + key + "\" of \"Dictionary\" is " +
                                                          std::string(stored.type_name()) +
                                                          ", not the type the dictionary holds");
                dictionary.insert_or_assign(key, std::move(value));
            }
            return {};
        }
    }
};

}  // namespace ck
