// Turns a marked game event into an analytics event: its class name and its marked members as text.
//
// Only records marked as analytics events are serialized; their parameters are the members marked as
// analytics parameters (fields.h), in declaration order, named exactly as the members. Values: integers
// in decimal, booleans "true"/"false", enumerations by their value's name (the number for a value
// without a name), strings unchanged.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/event_analytics.h"

namespace ck {

class AbstractEvent;
class EventProcessed;

struct AnalyticsSerializedEvent {
    std::string EventId;
    EventParameters Parameters;
};

class AnalyticsEventSerializer {
public:
    AnalyticsEventSerializer() = delete;
    // The processed event's inner record; empty when it is not an analytics event.
    static std::optional<AnalyticsSerializedEvent> Serialize(const EventProcessed& eventData);
    static std::optional<AnalyticsSerializedEvent> Serialize(const AbstractEvent& record);
};

}  // namespace ck
