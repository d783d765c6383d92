// Starts the event-analytics SDK with the platform's EventAnalytics key and hands it every analytics
// event. An empty key leaves it off (on a desktop the key is always empty); events raised while it is off
// are dropped, not kept for later.
#pragma once

#include "engine/core/component.h"
#include "game/core/events.h"

namespace ck {

class EventAnalyticsProvider : public Component {
public:
    void OnAnalyticsEventInvoked(const AnalyticsEventInvoked& eventData);
    bool IsInitialized() const { return isInitialized; }

protected:
    // Starts the SDK, then listens.
    void Awake() override;

private:
    void StartSdk();

    bool isInitialized = false;
    Subscriptions subscriptions;
};

}  // namespace ck
