// The current event-analytics SDK.
#include "engine/platform/event_analytics.h"

#include <utility>

namespace ck {
namespace {

std::shared_ptr<EventAnalyticsSdk>& CurrentSdk() {
    static std::shared_ptr<EventAnalyticsSdk> sdk = std::make_shared<NullEventAnalytics>();
    return sdk;
}

}  // namespace

EventAnalyticsSdk& EventAnalyticsSdk::Current() {
    return *CurrentSdk();
}

std::shared_ptr<EventAnalyticsSdk> EventAnalyticsSdk::Install(std::shared_ptr<EventAnalyticsSdk> sdk) {
    if (!sdk) sdk = std::make_shared<NullEventAnalytics>();
    return std::exchange(CurrentSdk(), std::move(sdk));
}

}  // namespace ck
