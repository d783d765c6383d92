// The event-analytics service's default.
#include "engine/platform/event_analytics.h"

namespace ck {

std::shared_ptr<EventAnalyticsSdk> EventAnalyticsSdk::MakeLocal() {
    return std::make_shared<NullEventAnalytics>();
}

}  // namespace ck
