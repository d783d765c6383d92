// From marked events to analytics events.
#include "game/analytics/analytics_hub.h"

#include <algorithm>

#include "game/analytics/analytics_event_serializer.h"

namespace ck {

// Passes each marked event through the serializer, adds the global parameters it lacks and raises
// the result as AnalyticsEventInvoked. Registrations build the list that OnEventProcessed walks,
// so a new parameter counts from the next event processed.
void AnalyticsHub::Awake() {
    // Only marked records become analytics events: the others need not reach the hub at all.
    subscriptions += EventProcessed::AddAnalyticsListener<&AnalyticsHub::OnEventProcessed>(this);
    subscriptions +=
        AnalyticsParameterRegistered::AddListener<&AnalyticsHub::OnAnalyticsParameterRegistered>(this);
}

void AnalyticsHub::OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& eventData) {
    registeredParameters.push_back({eventData.Name, eventData.ValueFunc});
}

void AnalyticsHub::OnEventProcessed(const EventProcessed& eventData) {
    std::optional<AnalyticsSerializedEvent> serialized = AnalyticsEventSerializer::Serialize(eventData);
    if (!serialized) return;
    EventParameters& parameters = serialized->Parameters;
    // Added parameters join the list being searched, so a second registration of a name finds the
    // first one present and is skipped; the event's own value wins the same way.
    for (const RegisteredParameter& global : registeredParameters) {
        const bool present = std::any_of(parameters.begin(), parameters.end(),
                                         [&](const auto& p) { return p.first == global.Name; });
        if (present) continue;
        // A registration without a function still sends its name, with an empty text.
        parameters.emplace_back(global.Name, global.ValueFunc ? global.ValueFunc() : std::string());
    }
    AnalyticsEventInvoked::Raise(std::move(serialized->EventId), std::move(parameters));
}

}  // namespace ck
