// The embedded event-analytics SDK: every event one JSON line in <data-dir>/analytics.
//
// A line: {"id": event id, "parameters": {name: value, ... in order}, "time": UTC ISO-8601 with
// milliseconds, "session": this run's id, "eventId": session id, "-", sequence number}. The file is
// events-YYYYMMDD.jsonl by the UTC date, so it rotates at UTC midnight. Once the folder's event files
// pass maxTotalBytes the oldest days are deleted; when today's file alone is over it, the rest of the
// day's events are dropped with one warning. Lines are written whole and flushed to the system at once
// (not synced: a killed process keeps them, a power cut may not). Events before Build are dropped.
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/event_analytics.h"

namespace ck {

class JsonLinesAnalytics : public EventAnalyticsSdk {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    struct Options {
        std::filesystem::path folder;              // <data-dir>/analytics
        std::uintmax_t maxTotalBytes = 32u << 20;  // all event files together
        Clock clock;                               // empty: the system clock
        std::string sessionId;                     // empty: a random one
    };

    explicit JsonLinesAnalytics(Options options);
    ~JsonLinesAnalytics() override;

    void SetVersionName(const std::string& version) override { versionName = version; }
    void Build(const AgentOptions& options, const std::string& apiKey) override;
    void LogEvent(const std::string& eventId, const EventParameters& parameters) override;
    bool Save() override;

    // events-YYYYMMDD.jsonl for a UTC time.
    static std::string FileNameFor(std::chrono::system_clock::time_point time);
    // The event files of a folder, oldest day first.
    static std::vector<std::filesystem::path> EventFiles(const std::filesystem::path& folder);

    const std::string& SessionId() const { return options.sessionId; }
    std::uint64_t Written() const { return sequence; }

private:
    bool OpenFor(const std::string& name);
    // Deletes the oldest days (never today's) until `bytes` more fit under the cap.
    void MakeRoom(std::uintmax_t bytes);

    Options options;
    std::string versionName;
    bool built = false;
    std::FILE* file = nullptr;
    std::string fileName;
    std::uintmax_t totalBytes = 0;
    std::uint64_t sequence = 0;
    bool warnedFull = false;
};

// A random session id: 16 hex digits.
std::string NewSessionId();

}  // namespace ck
