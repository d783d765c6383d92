// The uploading event-analytics SDK: events go into a durable queue (SQLite, in the data folder) and a
// background thread posts them in batches as JSON to the team's server.
//
// LogEvent only hands the event to a writer thread, which commits everything handed over since its last
// commit in one transaction; Save waits until that commit is done (then the events survive the process
// being killed). The uploader thread posts the oldest events, batchSize at a time, as
// {"events": [event, ...]} with the API key in the X-Api-Key header, and deletes a batch only after a
// 2xx answer; any other answer, a connection failure or no answer within timeoutMs waits 1 s, doubling
// to 60 s, before the batch is posted again. Every event carries "eventId" (session and sequence), so a
// server drops the duplicates that a lost answer causes. The main thread never waits on the network.
//
// The endpoint is https://, or http:// on the loopback host only (127.0.0.1, localhost, [::1]): the key
// never crosses a network in the clear. With any other endpoint the events stay queued and one error says
// why. Events before Build are dropped.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/event_analytics.h"

struct sqlite3;

namespace ck {

class UploadingAnalytics : public EventAnalyticsSdk {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    struct Options {
        std::filesystem::path queueFile;  // <data-dir>/analytics/queue.db
        std::string endpoint;             // where the batches are posted
        int batchSize = 100;
        long timeoutMs = 5000;
        double firstRetrySeconds = 1.0;
        double longestRetrySeconds = 60.0;
        std::string sessionId;  // empty: a random one
        Clock clock;            // the events' time; empty: the system clock
        bool upload = true;     // false: queue only (tests, benchmarks)
    };

    explicit UploadingAnalytics(Options options);
    // Commits what was handed over, stops the uploader (a post under way is abandoned; its batch stays).
    ~UploadingAnalytics() override;

    void SetVersionName(const std::string&) override {}
    void Build(const AgentOptions& options, const std::string& apiKey) override;
    void LogEvent(const std::string& eventId, const EventParameters& parameters) override;
    bool Save() override;

    // Whether an endpoint may carry the key (see the header comment).
    static bool IsAllowedEndpoint(const std::string& endpoint);

    // Events in the queue file now (opens it on its own connection).
    static std::int64_t QueuedEvents(const std::filesystem::path& queueFile);
    // The queued events' JSON texts, oldest first.
    static std::vector<std::string> QueuedBodies(const std::filesystem::path& queueFile);

    std::uint64_t Uploaded() const { return uploaded.load(); }
    std::uint64_t FailedPosts() const { return failedPosts.load(); }
    const std::string& SessionId() const { return options.sessionId; }
    bool Usable() const { return db != nullptr; }

private:
    void WriterLoop();
    void UploaderLoop();
    bool Commit(std::vector<std::string>& batch);
    // Posts one batch; the HTTP status, or 0 when no answer came.
    long Post(const std::string& body);

    Options options;
    std::string apiKey;
    bool built = false;
    std::uint64_t sequence = 0;

    sqlite3* db = nullptr;  // the writer's connection
    std::mutex mutex;
    std::condition_variable wake;        // the writer: events handed over, or stop
    std::condition_variable committed;   // Save: a commit is done
    std::condition_variable uploadWake;  // the uploader: new rows, or stop
    std::vector<std::string> pending;
    std::uint64_t handedOver = 0;
    std::uint64_t done = 0;
    bool commitFailed = false;
    bool stopping = false;
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> uploaded{0};
    std::atomic<std::uint64_t> failedPosts{0};
    std::thread writer;
    std::thread uploader;
};

}  // namespace ck
