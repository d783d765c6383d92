// The registry of savable classes.
#include "game/core/savable_registry.h"

#include <cassert>

#include "game/core/savables.h"

namespace ck {

SavableRegistry::SavableRegistry() {
    // Listed by the game rather than registered from static initializers: the linker drops object files
    // of a static library that nothing refers to, and with them such initializers.
    RegisterGameSavables(*this);
}

SavableRegistry& SavableRegistry::Instance() {
    static SavableRegistry registry;
    return registry;
}

void SavableRegistry::Add(Entry entry) {
    assert(!FindByName(entry.name) && !FindByType(entry.type) && "savable class registered twice");
    entries.push_back(std::move(entry));
}

const SavableRegistry::Entry* SavableRegistry::FindByName(std::string_view name) const {
    for (const auto& entry : entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

const SavableRegistry::Entry* SavableRegistry::FindByType(std::type_index type) const {
    for (const auto& entry : entries)
        if (entry.type == type) return &entry;
    return nullptr;
}

}  // namespace ck
