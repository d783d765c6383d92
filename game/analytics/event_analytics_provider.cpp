// Handing analytics events to the SDK.
#include "game/analytics/event_analytics_provider.h"

#include <string>

#include "engine/platform/application.h"
#include "engine/platform/event_analytics.h"
#include "engine/platform/services.h"
#include "game/analytics/key_manager.h"

namespace ck {

// Starts the analytics SDK if there is a key for the platform, then forwards each
// AnalyticsEventInvoked to it. The isInitialized flag links the two halves: StartSdk sets it, and
// the listener drops events while it is false. The subscription is made even without a key.
void EventAnalyticsProvider::Awake() {
    StartSdk();
    subscriptions +=
        AnalyticsEventInvoked::AddListener<&EventAnalyticsProvider::OnAnalyticsEventInvoked>(this);
}

void EventAnalyticsProvider::StartSdk() {
    const auto keys = KeyManager::Instance();
    // A missing KeyManager is treated like an empty key, so the component also works where no keys
    // were loaded.
    const std::string key = keys ? keys->EventAnalytics().Key() : std::string();
    if (key.empty()) return;
    EventAnalyticsSdk& sdk = Services::Get<EventAnalyticsSdk>();
    sdk.SetVersionName(std::string(ApplicationVersion()));
    EventAnalyticsSdk::AgentOptions options;
    options.crashReporting = true;
    options.logging = true;
    options.logLevel = EventAnalyticsSdk::LogLevel::Verbose;
    options.messaging = true;
    options.includeBackgroundSessionsInMetrics = true;
    sdk.Build(options, key);
    // Set last, after Build has returned, so no event is logged to an SDK that is not yet built.
    isInitialized = true;
}

void EventAnalyticsProvider::OnAnalyticsEventInvoked(const AnalyticsEventInvoked& eventData) {
    if (!isInitialized) return;
    Services::Get<EventAnalyticsSdk>().LogEvent(eventData.EventId, eventData.Parameters);
}

}  // namespace ck
