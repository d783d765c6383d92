// Watches every event on the bus and raises AnalyticsEventInvoked for the marked ones, with the global
// parameters added after the event's own.
//
// A global parameter (AnalyticsParameterRegistered) is added to every analytics event that has no
// parameter of that name already; its value is asked for when the event is processed. Registrations
// only accumulate, in arrival order (the first of two with one name wins). Events and registrations
// raised before the hub listens are lost.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/core/events.h"

namespace ck {

class AnalyticsHub : public Component {
public:
    struct RegisteredParameter {
        std::string Name;
        std::function<std::string()> ValueFunc;
    };

    void OnEventProcessed(const EventProcessed& eventData);
    void OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& eventData);

    const std::vector<RegisteredParameter>& RegisteredParameters() const { return registeredParameters; }

protected:
    void Awake() override;

private:
    std::vector<RegisteredParameter> registeredParameters;
    Subscriptions subscriptions;
};

}  // namespace ck
