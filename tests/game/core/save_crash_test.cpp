// Save sets survive a writer killed at any moment: nothing acknowledged is lost, nothing is half written.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/prefs_store.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "tests/support/spawned_tool.h"
#include "tests/support/temp_dir.h"

namespace ck {
namespace {

using Clock = std::chrono::steady_clock;

struct WriterRun {
    std::optional<int> start;  // the currency the writer found on storage
    std::optional<int> lastAcknowledged;
};

// Starts the writer, lets it change savables for `delay` after it reported its start, kills it with
// SIGKILL and returns what it reported.
WriterRun RunAndKill(const std::filesystem::path& dataDir, std::chrono::milliseconds delay) {
    const std::string tool = std::string(CK_TOOLS_DIR) + "/ck_save_crash_writer";
    const testing::SpawnedTool writer = testing::SpawnTool(tool, dataDir.string());
    const pid_t pid = writer.pid;
    const int out = writer.out;

    std::string output;
    bool closed = false;  // the writer's end of the pipe is gone: nothing more will come
    auto readSome = [&](int timeoutMs) {
        pollfd p{out, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        ssize_t n = read(out, buffer, sizeof buffer);
        if (n <= 0) {
            closed = true;
            return false;
        }
        output.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    // Generous bound for a slow (sanitized) start; the kill delay counts from the start line.
    const auto startDeadline = Clock::now() + std::chrono::seconds(20);
    // A quiet poll is not the end: a sanitized writer can take longer than one poll to start.
    while (output.find('\n') == std::string::npos && Clock::now() < startDeadline && !closed)
        readSome(100);
    const auto killAt = Clock::now() + delay;
    while (Clock::now() < killAt) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now()).count();
        readSome(static_cast<int>(std::max<long long>(left, 0)));
    }
    if (pid != 0) {  // never kill(0, ...): that is the whole process group
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    // Everything written before the kill is still in the pipe.
    while (readSome(0)) {
    }
    close(out);

    WriterRun run;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (lines.eof() && !output.ends_with('\n')) break;  // a line cut short by the kill
        if (line.starts_with("start "))
            run.start = std::stoi(line.substr(6));
        else
            run.lastAcknowledged = std::stoi(line);
    }
    return run;
}

// A few kills in the normal suite; `make soak` asks for a thousand through CK_SAVE_CRASH_RUNS.
int KillCount() {
    const char* runs = std::getenv("CK_SAVE_CRASH_RUNS");
    return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 20;
}

TEST(SaveCrash, AKilledWriterNeverLosesAnAcknowledgedChange) {
    ck::testing::TempDir dir;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMs(0, 30);
    CaptureLogs(true);
    int acknowledged = 0;  // the highest currency a writer reported as committed
    int runsWithChanges = 0;

    const int kills = KillCount();
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        WriterRun run = RunAndKill(dir.Path(), std::chrono::milliseconds(delayMs(random)));
        ASSERT_TRUE(run.start) << "the writer did not start";
        EXPECT_EQ(*run.start, acknowledged);
        if (run.lastAcknowledged) {
            EXPECT_GT(*run.lastAcknowledged, *run.start);
            acknowledged = *run.lastAcknowledged;
            ++runsWithChanges;
        }

        ClearCapturedLogs();
        auto store = PrefsStore::Open(dir / PrefsStore::FileName);
        ASSERT_NE(store, nullptr);
        for (const char* key : {"DefaultGameState", "DefaultSettings"}) {
            auto document = nlohmann::json::parse(store->GetString(key), nullptr, false);
            EXPECT_TRUE(document.is_array()) << key << ": " << store->GetString(key);
        }
        SetPreferences(std::move(store));
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
        const int stored = GameState::Default().Get<CurrencySavable>()->Value();
        // At most the one change that was committed but not yet reported when the kill came.
        EXPECT_GE(stored, acknowledged);
        EXPECT_LE(stored, acknowledged + 1);
        acknowledged = stored;
        EXPECT_EQ(CapturedLogs(), "");  // no damaged file, no unreadable document
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(nullptr);
    }
    CaptureLogs(false);
    // Kills that all landed before the first change would prove nothing.
    EXPECT_GT(runsWithChanges, 0);
    std::printf("%d kills, %d of them after committed changes, %d changes on storage at the end\n", kills,
                runsWithChanges, acknowledged);
}

}  // namespace
}  // namespace ck
