// The event records' fields that are shown through functions of their own.
#include "game/core/events.h"

#include <typeinfo>

#include <nlohmann/json.hpp>

#include "game/core/savable_registry.h"

namespace ck {

// Holds the two JSON writers named by Custom fields in events.h; each casts the untyped record
// back to its own class and fills the caller's JSON value.
void SavableChanged::WriteSavable(const void* record, nlohmann::json& out) {
    const auto& savable = static_cast<const SavableChanged*>(record)->Savable;
    if (!savable) {
        out = nullptr;
        return;
    }
    const auto* entry = SavableRegistry::Instance().FindByType(typeid(*savable));
    out = entry ? entry->name : std::string("(unregistered)");
}

void AnalyticsEventInvoked::WriteParameters(const void* record, nlohmann::json& out) {
    // Starting from an empty object gives {} when there are no parameters; an untouched value
    // would stay null.
    out = nlohmann::json::object();
    for (const auto& [name, value] : static_cast<const AnalyticsEventInvoked*>(record)->Parameters)
        out[name] = value;
}

}  // namespace ck
