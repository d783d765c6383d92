// One savable change against its floor: a bare SQLite transaction writing one row of the same size.
//
// A change serializes both save sets and commits the one document that changed (WAL, synchronous FULL)
// before the assignment returns. The floor is a transaction on its own file with the same settings, a
// prepared upsert of one row as large as the game-state document. Both vary their payload every
// iteration, since SQLite skips pages whose bytes did not change. A third case runs the change on an
// in-memory store: the cost of the save sets without the disk. The closing lines give the medians and
// the ratio (goal: within 1.3x), from the separate runs and from a run that alternates the two writes.
//   bench_save [benchmark flags]
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/platform/prefs_store.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"

namespace {

namespace fs = std::filesystem;

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "crowdkit-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Both sets filled as a player's would be, on the given store.
std::shared_ptr<ck::CurrencySavable> FillSets(std::unique_ptr<ck::PrefsStore> store) {
    ck::GameState::DiscardDefaultForTesting();
    ck::GameSettings::DiscardDefaultForTesting();
    ck::SetPreferences(std::move(store));
    auto& state = ck::GameState::Default();
    auto& settings = ck::GameSettings::Default();
    state.Get<ck::LevelIndexSavable>()->SetValue(41);
    state.Get<ck::RewardProgressSavable>()->SetValue(3);
    state.Get<ck::PolicyAcceptedSavable>()->SetValue(true);
    state.Get<ck::LastUnlockedCollectibleSavable>()->SetValue("hat_crown_gold");
    auto collection = state.Get<ck::CollectionSavable>();
    for (const char* id : {"hat_crown_gold", "skin_blue", "skin_red", "trail_fire", "trail_stars"})
        collection->Unlock(id);
    settings.Get<ck::AudioSettingSavable>();
    settings.Get<ck::MusicSettingSavable>()->SetValue(false);
    settings.Get<ck::VibrationsSettingSavable>();
    settings.Get<ck::DeveloperModeSavable>();
    settings.Get<ck::FakeAdsSavable>();
    return state.Get<ck::CurrencySavable>();
}

void ReleaseSets() {
    ck::GameState::DiscardDefaultForTesting();
    ck::GameSettings::DiscardDefaultForTesting();
    ck::SetPreferences(nullptr);
}

std::size_t documentBytes = 0;

void BM_SavableChange(benchmark::State& state) {
    ScratchDir dir;
    auto store = ck::PrefsStore::Open(dir.path / ck::PrefsStore::FileName);
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    auto currency = FillSets(std::move(store));
    int value = 0;
    const auto commits = ck::Preferences().Commits();
    for (auto _ : state)
        currency->SetValue(++value);
    if (ck::Preferences().Commits() - commits != static_cast<std::uint64_t>(value))
        state.SkipWithError("a change did not commit exactly once");
    documentBytes = ck::Preferences().GetString("DefaultGameState").size();
    state.counters["doc_bytes"] = static_cast<double>(documentBytes);
    ReleaseSets();
}

void BM_SavableChangeInMemory(benchmark::State& state) {
    auto currency = FillSets(ck::PrefsStore::InMemory());
    int value = 0;
    for (auto _ : state)
        currency->SetValue(++value);
    ReleaseSets();
}

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The floor: one prepared upsert of one row in its own transaction, on its own file.
class RawWriter {
public:
    RawWriter(const fs::path& file, std::size_t rowBytes) : payload(rowBytes, 'x') {
        if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) std::abort();
        Exec(db, "PRAGMA journal_mode=WAL");
        Exec(db, "PRAGMA synchronous=FULL");
        Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
        sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, 'string', ?2) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    }
    ~RawWriter() {
        for (auto* s : {begin, upsert, commit})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    bool Write() {
        std::snprintf(payload.data(), payload.size(), "%010d", ++value);
        bool ok = sqlite3_step(begin) == SQLITE_DONE;
        sqlite3_reset(begin);
        sqlite3_bind_text(upsert, 1, "DefaultGameState", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, payload.data(), static_cast<int>(payload.size()), SQLITE_STATIC);
        ok = sqlite3_step(upsert) == SQLITE_DONE && ok;
        sqlite3_reset(upsert);
        ok = sqlite3_step(commit) == SQLITE_DONE && ok;
        sqlite3_reset(commit);
        return ok;
    }
    std::size_t RowBytes() const { return payload.size(); }

private:
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
    std::string payload;
    int value = 0;
};

void BM_RawTransaction(benchmark::State& state) {
    ScratchDir dir;
    RawWriter raw(dir.path / "raw.db", documentBytes ? documentBytes : 600);
    for (auto _ : state)
        if (!raw.Write()) state.SkipWithError("the transaction failed");
    state.counters["doc_bytes"] = static_cast<double>(raw.RowBytes());
}

// The change runs first so the floor writes a row of the document's measured size.
BENCHMARK(BM_SavableChange)->UseRealTime()->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawTransaction)->UseRealTime()->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavableChangeInMemory)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// Keeps the console output and remembers the median of each benchmark for the closing lines.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            medianUs[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
        }
    }
    double Get(const std::string& name) const {
        auto it = medianUs.find(name);
        return it == medianUs.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> medianUs;
};

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

// The disk is shared with whatever else runs, and its speed drifts over seconds. Alternating the two
// writes one by one gives both the same conditions; the ratio of these medians is the fair one.
void PairedMedians(int pairs, double& changeUs, double& rawUs) {
    ScratchDir dir;
    auto store = ck::PrefsStore::Open(dir.path / ck::PrefsStore::FileName);
    if (!store) std::abort();
    auto currency = FillSets(std::move(store));
    RawWriter raw(dir.path / "raw.db", ck::Preferences().GetString("DefaultGameState").size());
    std::vector<double> change, floor;
    int value = 0;
    for (int i = 0; i < pairs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        currency->SetValue(++value);
        auto t1 = std::chrono::steady_clock::now();
        raw.Write();
        auto t2 = std::chrono::steady_clock::now();
        change.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        floor.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    ReleaseSets();
    changeUs = Median(change);
    rawUs = Median(floor);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double change = reporter.Get("BM_SavableChange");
    const double raw = reporter.Get("BM_RawTransaction");
    const double memory = reporter.Get("BM_SavableChangeInMemory");
    std::printf(
        "\nmedians: savable change %.1f us, raw transaction %.1f us, change on an in-memory store %.1f us\n",
        change, raw, memory);
    if (change > 0 && raw > 0)
        std::printf("separate runs: savable change / raw transaction %.2fx\n", change / raw);

    double pairedChange = 0, pairedRaw = 0;
    PairedMedians(2000, pairedChange, pairedRaw);
    std::printf(
        "alternating, 2000 pairs: savable change %.1f us, raw transaction %.1f us, ratio %.2fx "
        "(goal: within 1.30x)\n",
        pairedChange, pairedRaw, pairedChange / pairedRaw);
    return 0;
}
