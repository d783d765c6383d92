// The event-analytics SDK: told the app's version, started with an API key, then handed events (an id
// and string parameters in order).
//
// A service (services.h): until another is installed it is a NullEventAnalytics that drops everything.
// The implementations for this machine: JsonLinesAnalytics (one JSON line per event in the data folder)
// and UploadingAnalytics (a durable queue posted to a server), installed by the game's LocalAnalytics.
// Main thread only, except where an implementation says otherwise.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ck {

// An event's parameters, in the order they were added.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

class EventAnalyticsSdk {
public:
    enum class LogLevel { Verbose, Debug, Info, Warn, Error };
    // What the agent is built with.
    struct AgentOptions {
        bool crashReporting = false;
        bool logging = false;
        LogLevel logLevel = LogLevel::Warn;
        bool messaging = false;
        bool includeBackgroundSessionsInMetrics = false;
    };

    virtual ~EventAnalyticsSdk() = default;

    virtual void SetVersionName(const std::string& version) = 0;
    // Starts the agent; events logged before are dropped.
    virtual void Build(const AgentOptions& options, const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& eventId, const EventParameters& parameters) = 0;
    // Makes every event logged so far durable (as far as the implementation keeps any); may block.
    virtual bool Save() { return true; }

    // A NullEventAnalytics: without a data folder there is nowhere to keep events.
    static std::shared_ptr<EventAnalyticsSdk> MakeLocal();
};

// Drops every event; counts what it was given, for tests.
class NullEventAnalytics : public EventAnalyticsSdk {
public:
    void SetVersionName(const std::string&) override {}
    void Build(const AgentOptions&, const std::string&) override { built = true; }
    void LogEvent(const std::string&, const EventParameters&) override { ++dropped; }
    bool built = false;
    int dropped = 0;
};

// The time an event is stamped with: UTC, to the millisecond ("2026-12-25T03:04:05.678Z").
std::string IsoUtcTime(std::chrono::system_clock::time_point time);

}  // namespace ck
