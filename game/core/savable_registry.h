// The savable classes the stored documents may name, by class name, with how to create and fill each.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/type_name.h"
#include "game/core/savable_members.h"

namespace ck {

class SavableRegistry {
public:
    struct Entry {
        std::string name;  // the class name used in type tags ("CurrencySavable")
        std::type_index type;
        std::shared_ptr<Savable> (*create)();
        void (*write)(const Savable&, nlohmann::ordered_json& element);
        SavableReadProblem (*read)(Savable&, const nlohmann::ordered_json& element);
    };

    // The registry, holding the game's savables (RegisterGameSavables) from its first use on.
    static SavableRegistry& Instance();

    // Makes T storable under its class name. Registering a class again, or a second class of the same
    // name, is a bug.
    template <class T>
    requires std::derived_from<T, Savable> && std::default_initializable<T>
    void Add() {
        Add(Entry{std::string(TypeName<T>()), typeid(T),
                  [] { return std::shared_ptr<Savable>(std::make_shared<T>()); }, &SavableMembers::Write<T>,
                  &SavableMembers::Read<T>});
    }

    const Entry* FindByName(std::string_view name) const;
    const Entry* FindByType(std::type_index type) const;

private:
    SavableRegistry();
    void Add(Entry entry);

    std::vector<Entry> entries;  // a dozen classes: a linear search is the fastest lookup
};

}  // namespace ck
