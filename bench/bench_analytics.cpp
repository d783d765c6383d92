// Analytics against its floors.
//
// Hub: one marked event (LevelFinished) raised through the bus with the hub, two global parameters and
// the provider handing it to an SDK that drops it, beside building the same parameters by hand into a
// std::map<std::string, std::string> (the floor); an unmarked event with the hub beside the same raise
// without it.
// Queue: events appended to the uploading SDK's durable queue, one commit per frame's batch, beside
// inserting the same rows with one prepared statement per batch in one transaction (the floor); and the
// longest frame spent logging while the server stalls every post.
//   bench_analytics [benchmark flags]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include "engine/core/core.h"
#include "engine/platform/event_analytics.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/runtime_platform.h"
#include "engine/platform/services.h"
#include "engine/platform/uploading_analytics.h"
#include "game/analytics/analytics_hub.h"
#include "game/analytics/event_analytics_provider.h"
#include "game/analytics/key_manager.h"
#include "game/analytics/template_analytics_parameters.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"

namespace {

using namespace ck;

// A scene with the hub, the globals and the provider (on a phone, with a key, into a dropping SDK).
struct HubScene {
    explicit HubScene(bool withHub) {
        SetPreferences(PrefsStore::InMemory());
        SetCurrentPlatform(RuntimePlatform::Android);
        auto keys = std::make_shared<KeyManager>();
        keys->eventAnalytics = MobileKeyPair("key", "key");
        KeyManager::Install(keys);
        Services::Set<EventAnalyticsSdk>(std::make_shared<NullEventAnalytics>());
        runtime.RegisterScene(0, "bench", [withHub](Scene& scene) {
            if (!withHub) return;
            GameObject& go = scene.CreateGameObject("Analytics");
            go.AddComponent<AnalyticsHub>();
            go.AddComponent<TemplateAnalyticsParameters>();
            go.AddComponent<EventAnalyticsProvider>();
        });
        runtime.LoadScene(0);
        runtime.Step();
        GameState::Default().Get<CurrencySavable>()->SetValue(1234);
        GameState::Default().Get<LevelIndexSavable>()->SetValue(17);
    }
    ~HubScene() {
        KeyManager::Install(nullptr);
        SetCurrentPlatform(RuntimePlatform::Desktop);
    }
    Runtime runtime;
};

void BM_MarkedEventThroughTheHub(benchmark::State& state) {
    HubScene scene(true);
    int i = 0;
    for (auto _ : state) {
        LevelFinished::Raise(i & 15, LevelResult::Completed, 0, i & 7, 0);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MarkedEventThroughTheHub);

// The floor: the same seven parameters as texts, built by hand.
void BM_FloorTheSameMapByHand(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::map<std::string, std::string> parameters;
        parameters["LevelIndex"] = std::to_string(i & 15);
        parameters["LevelResult"] = std::string(ToString(LevelResult::Completed));
        parameters["BallsLeft"] = std::to_string(0);
        parameters["ShotsFired"] = std::to_string(i & 7);
        parameters["RechargeCount"] = std::to_string(0);
        parameters["Currency"] = std::to_string(1234);
        parameters["LevelIndex"] = std::to_string(17);
        benchmark::DoNotOptimize(parameters);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloorTheSameMapByHand);

void BM_UnmarkedEvent(benchmark::State& state) {
    HubScene scene(state.range(0) != 0);
    bool paused = false;
    for (auto _ : state) {
        PauseToggled::Raise(paused);
        paused = !paused;
    }
    state.SetLabel(state.range(0) ? "with the hub" : "without the hub");
}
BENCHMARK(BM_UnmarkedEvent)->Arg(0)->Arg(1);

std::string TempFile(const char* name) {
    char pattern[] = "/tmp/ck-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

// Events per second appended to the durable queue: a frame's batch logged, then saved (one commit).
void BM_QueueAppend(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    UploadingAnalytics::Options options;
    options.queueFile = TempFile("queue.db");
    options.upload = false;
    UploadingAnalytics sdk(options);
    sdk.Build({}, "key");
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i, ++n)
            sdk.LogEvent("LevelFinished", {{"LevelIndex", std::to_string(n)},
                                           {"LevelResult", "Completed"},
                                           {"BallsLeft", "0"},
                                           {"ShotsFired", "0"},
                                           {"RechargeCount", "0"},
                                           {"Currency", std::to_string(n * 3)}});
        if (!sdk.Save()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_QueueAppend)->Arg(1)->Arg(10)->Arg(100)->UseRealTime();

// The floor: the same rows (the same JSON size, a varying payload) by one prepared INSERT per row in one
// transaction per batch, WAL and synchronous NORMAL, on the calling thread.
void BM_FloorSqliteInsert(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open(TempFile("floor.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO events (body) VALUES (?1)", -1, &insert, nullptr);
    int n = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < batch; ++i, ++n) {
            char body[320];
            const int len = std::snprintf(
                body, sizeof body,
                R"({"id":"LevelFinished","parameters":{"LevelIndex":"%d","LevelResult":"Completed","BallsLeft":"0",)"
                R"("ShotsFired":"0","RechargeCount":"0","Currency":"%d"},"time":"2026-12-25T02:00:00.000Z",)"
                R"("session":"0123456789abcdef","eventId":"0123456789abcdef-%d"})",
                n, n * 3, n);
            sqlite3_bind_text(insert, 1, body, len, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_FloorSqliteInsert)->Arg(1)->Arg(10)->Arg(100)->UseRealTime();

// The longest frame's logging while every post stalls: 20 events a frame, no Save; the counter
// longest_frame_us is the slowest frame of the run.
void BM_FrameWhileTheServerStalls(benchmark::State& state) {
    httplib::Server server;
    server.set_tcp_nodelay(true);
    std::atomic<bool> release{false};
    server.Post("/events", [&](const httplib::Request&, httplib::Response& response) {
        for (int i = 0; i < 200 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response.status = 500;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    UploadingAnalytics::Options options;
    options.queueFile = TempFile("stall.db");
    options.endpoint = "http://127.0.0.1:" + std::to_string(port) + "/events";
    options.timeoutMs = 1000;
    double longest = 0;
    {
        UploadingAnalytics sdk(options);
        sdk.Build({}, "key");
        int n = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 20; ++i, ++n)
                sdk.LogEvent("LevelStarted", {{"LevelIndex", std::to_string(n)}});
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, us);
        }
        state.counters["longest_frame_us"] = longest;
        state.counters["failed_posts"] = static_cast<double>(sdk.FailedPosts());
        release = true;
    }
    server.stop();
    listener.join();
}
BENCHMARK(BM_FrameWhileTheServerStalls)->Iterations(3000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
