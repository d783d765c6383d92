// The event-analytics service's default.
#include "engine/platform/event_analytics.h"

#include <cstdio>
#include <ctime>

namespace ck {

// Supplies the default analytics service, which discards events, and the UTC timestamp text that
// events carry.
std::shared_ptr<EventAnalyticsSdk> EventAnalyticsSdk::MakeLocal() {
    return std::make_shared<NullEventAnalytics>();
}

std::string IsoUtcTime(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    // The usual result is 24 characters and a terminator; the widths in the format are minimums,
    // so a year beyond 9999 takes more room.
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms < 0 ? ms + 1000 : ms));
    return text;
}

}  // namespace ck
