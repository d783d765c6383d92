// The uploading analytics SDK against a real HTTP server on 127.0.0.1: batches deleted only after a 2xx,
// kept across a restart after a 500 or a stall, no saved event lost when the writer is killed, and the
// endpoints the key may travel to.
#include "engine/platform/uploading_analytics.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/support/spawned_tool.h"
#include "tests/support/temp_dir.h"

namespace ck {
namespace {

using namespace std::chrono_literals;

// Answers POST /events with 200 (recording the events), 500, or not at all for a while.
class LocalServer {
public:
    // Accept records the batch and answers 200, Reject answers 500 at once, and Stall holds the
    // request before answering 500.
    enum class Mode { Accept, Reject, Stall };

    // The port is bound before the thread starts, so Endpoint() has its final value as soon as the
    // constructor returns, and the wait at the end makes sure the server is already running by
    // then.
    LocalServer() {
        server.set_tcp_nodelay(true);
        server.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            // Counted before the mode is looked at, so rejected and stalled requests count too;
            // the restart test relies on that to see a retry.
            ++posts;
            if (mode == Mode::Stall) {
                std::unique_lock lock(mutex);
                // The wait ends when SetMode leaves Stall, or after 3 s at the latest. That is ten
                // times the 300 ms client timeout set in Sdk(), so the client gives up first.
                released.wait_for(lock, 3s, [this] { return mode != Mode::Stall; });
                response.status = 500;
                return;
            }
            if (mode == Mode::Reject) {
                response.status = 500;
                return;
            }
            // With exceptions turned off, malformed JSON yields a discarded value instead of a
            // throw; it is not an object, so its batch size is recorded as -1.
            const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
            // Handlers run on the server's threads, so the recorded lists are filled under the
            // mutex that EventIds() also takes.
            std::lock_guard lock(mutex);
            keys.push_back(request.get_header_value("X-Api-Key"));
            batchSizes.push_back(body.is_object() ? static_cast<int>(body["events"].size()) : -1);
            for (const auto& event : body["events"])
                eventIds.push_back(event["eventId"].get<std::string>());
            response.status = 200;
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        // Leaving Stall first wakes a handler that is still waiting; otherwise stopping and
        // joining could take the rest of its 3 s.
        SetMode(Mode::Accept);
        server.stop();
        thread.join();
    }
    void SetMode(Mode m) {
        {
            // The mode is atomic, yet it is changed under the mutex: without the lock, a handler
            // could test the old mode, miss the notification and then sleep until its timeout.
            std::lock_guard lock(mutex);
            mode = m;
        }
        released.notify_all();
    }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }
    std::vector<std::string> EventIds() {
        std::lock_guard lock(mutex);
        return eventIds;
    }

    std::atomic<Mode> mode{Mode::Accept};
    std::atomic<int> posts{0};
    std::vector<int> batchSizes;
    std::vector<std::string> keys;

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    std::vector<std::string> eventIds;
};

// Waits (at most `limit`) until `done` holds.
template <class F>
bool Eventually(F done, std::chrono::milliseconds limit = 10s) {
    // A steady clock keeps the limit independent of changes to the system time. The condition is
    // tested before the deadline, so one that already holds succeeds whatever the limit.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class UploadingAnalyticsTest : public ::testing::Test {
protected:
    // Each instance opens the same queue file, which lets a second one take over what the first
    // left behind. The short timeout and the retry delays of 0.05 to 0.2 s let several attempts
    // fit into one test.
    std::unique_ptr<UploadingAnalytics> Sdk(const std::string& session) {
        UploadingAnalytics::Options options;
        options.queueFile = dir / "analytics" / "queue.db";
        options.endpoint = server.Endpoint();
        options.timeoutMs = 300;
        options.firstRetrySeconds = 0.05;
        options.longestRetrySeconds = 0.2;
        options.sessionId = session;
        auto sdk = std::make_unique<UploadingAnalytics>(options);
        sdk->Build({}, "the-key");
        return sdk;
    }
    static void Log(UploadingAnalytics& sdk, int count) {
        for (int i = 0; i < count; ++i)
            sdk.LogEvent("LevelStarted", {{"LevelIndex", std::to_string(i)}});
    }
    // Counts through the file rather than through an instance, so it also works after the SDK
    // object has been destroyed.
    std::int64_t Queued() { return UploadingAnalytics::QueuedEvents(dir / "analytics" / "queue.db"); }

    testing::TempDir dir;
    LocalServer server;
};

TEST_F(UploadingAnalyticsTest, AcceptedBatchesAreDeletedAndEveryEventArrivesOnce) {
    auto sdk = Sdk("s1");
    Log(*sdk, 250);
    ASSERT_TRUE(sdk->Save());
    // The count goes up once the batch's rows are gone.
    ASSERT_TRUE(Eventually([&] { return sdk->Uploaded() == 250u; })) << Queued() << " left";
    EXPECT_EQ(Queued(), 0);
    // A copy taken under the server's lock. The list size shows that nothing was sent twice, and
    // the set below shows that no two events share an id.
    const std::vector<std::string> ids = server.EventIds();
    EXPECT_EQ(ids.size(), 250u);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 250u) << "each event has its own id";
    // An event id is the session id, a dash and a number counting from 1.
    EXPECT_EQ(ids.front(), "s1-1");
    // With at most 100 events in a batch, 250 events need at least three posts.
    for (int size : server.batchSizes)
        EXPECT_LE(size, 100);
    for (const std::string& key : server.keys)
        EXPECT_EQ(key, "the-key");
}

TEST_F(UploadingAnalyticsTest, RejectedOrStalledBatchesStayQueuedAcrossARestart) {
    for (LocalServer::Mode mode : {LocalServer::Mode::Reject, LocalServer::Mode::Stall}) {
        SCOPED_TRACE(mode == LocalServer::Mode::Reject ? "500" : "stall");
        server.SetMode(mode);
        // The server and its counter live through both rounds of the loop, so each round compares
        // with its own starting value.
        const int postsBefore = server.posts;
        {
            auto sdk = Sdk("before");
            Log(*sdk, 30);
            ASSERT_TRUE(sdk->Save());
            // A second post can only be another attempt at the same events, since nothing is
            // deleted before a 2xx.
            ASSERT_TRUE(Eventually([&] { return server.posts >= postsBefore + 2; })) << "retried";
            EXPECT_EQ(Queued(), 30);
            EXPECT_GE(sdk->FailedPosts(), 1u);
            const auto start = std::chrono::steady_clock::now();
            sdk.reset();  // mid-post for the stall: abandoned, not waited for
            // The 2 s bound is shorter than the server's 3 s stall, so waiting for the stalled
            // answer would fail here.
            EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        }
        EXPECT_EQ(Queued(), 30) << "nothing lost by stopping";
        server.SetMode(LocalServer::Mode::Accept);
        // This instance logs nothing itself, so the 30 uploads it reports can only be the events
        // left in the queue by "before".
        auto again = Sdk("after");
        ASSERT_TRUE(Eventually([&] { return again->Uploaded() == 30u; }));
        EXPECT_EQ(Queued(), 0);
    }
}

TEST_F(UploadingAnalyticsTest, TheKeyTravelsOnlyEncryptedOrOnThisMachine) {
    struct Case {
        const char* endpoint;
        bool allowed;
    };
    for (const Case c :
         {Case{"https://collect.example.com/v1/events", true}, Case{"http://127.0.0.1:8080/e", true},
          Case{"http://localhost/e", true}, Case{"http://[::1]:9/e", true},
          Case{"http://collect.example.com/e", false}, Case{"http://127.0.0.1.evil.com/e", false},
          Case{"http://localhost.example/e", false}, Case{"ftp://127.0.0.1/e", false},
          Case{"https:///e", false}, Case{"", false}})
        EXPECT_EQ(UploadingAnalytics::IsAllowedEndpoint(c.endpoint), c.allowed) << c.endpoint;
}

// Starts the writer, reads its "saved N" lines for a while, kills it with SIGKILL; returns the last N.
int RunAndKill(const std::filesystem::path& queue, std::chrono::milliseconds delay) {
    const std::string tool = std::string(CK_TOOLS_DIR) + "/ck_analytics_queue_writer";
    const testing::SpawnedTool writer = testing::SpawnTool(tool, queue.string());
    const pid_t pid = writer.pid;
    const int out = writer.out;
    std::string output;
    // Appends whatever arrives within the timeout. It returns false on a timeout, an error or the
    // end of the pipe, which is what ends the draining loop further down.
    auto readSome = [&](int timeoutMs) {
        pollfd p{out, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(out, buffer, sizeof buffer);
        if (n <= 0) return false;
        output.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    // Starting the process has its own generous limit. The delay before the kill is counted only
    // from the first complete line, so a slow start does not use it up.
    const auto startDeadline = std::chrono::steady_clock::now() + 20s;
    while (output.find('\n') == std::string::npos && std::chrono::steady_clock::now() < startDeadline)
        readSome(50);
    const auto killAt = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < killAt)
        readSome(5);
    if (pid != 0) {  // never kill(0, ...): that is the whole process group
        // SIGKILL cannot be caught, so the writer gets no chance to flush or close its queue.
        kill(pid, SIGKILL);
        int status = 0;
        // Reaps the child and makes sure it is gone before the caller opens the queue file.
        waitpid(pid, &status, 0);
    }
    // Lines written just before the kill are still in the pipe. No timeout is needed, because the
    // writer can add nothing more.
    while (readSome(0)) {
    }
    close(out);
    int last = 0;
    std::istringstream lines(output);
    std::string line;
    // A last line without its newline sets eof and is ignored, because it may be cut short: "saved
    // 12" could be the start of "saved 120".
    while (std::getline(lines, line))
        if (line.starts_with("saved ") && !lines.eof()) last = std::stoi(line.substr(6));
    return last;
}

TEST(UploadingAnalyticsCrashTest, NoSavedEventIsLostWhenTheWriterIsKilled) {
    testing::TempDir dir;
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE(kill);
        const std::filesystem::path queue = dir / ("queue" + std::to_string(kill) + ".db");
        // The delay grows from 5 ms to 138 ms (5 + 7 * 19), so the kills land at different points
        // of the writer's work.
        const int saved = RunAndKill(queue, std::chrono::milliseconds(5 + 7 * kill));
        ASSERT_GT(saved, 0) << "the writer reported no save";
        const std::vector<std::string> bodies = UploadingAnalytics::QueuedBodies(queue);
        // More events than reported are fine, since the writer can die after storing events but
        // before its line is out. Fewer would mean a reported save was lost.
        ASSERT_GE(bodies.size(), static_cast<std::size_t>(saved));
        // The saved ones are the first `saved`, in order, each whole.
        for (int i = 0; i < saved; ++i) {
            // Parsed without exceptions, so a truncated body fails the object check below and is
            // printed, instead of ending the test with a throw.
            const nlohmann::json event =
                nlohmann::json::parse(bodies[static_cast<std::size_t>(i)], nullptr, false);
            ASSERT_TRUE(event.is_object()) << bodies[static_cast<std::size_t>(i)];
            EXPECT_EQ(event["eventId"], "writer-" + std::to_string(i + 1));
        }
    }
}

}  // namespace
}  // namespace ck
