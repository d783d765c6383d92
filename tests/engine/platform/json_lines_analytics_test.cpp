// The embedded analytics files: one line per event with its parameters in order, a file per UTC day,
// the size cap, and the tail command's reading of them.
#include "engine/platform/json_lines_analytics.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/analytics/analytics_tail.h"
#include "tests/support/temp_dir.h"

namespace ck {
namespace {

using namespace std::chrono;

// A file that can't be opened gives an empty list rather than an error, so callers check the size
// or use at().
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class JsonLinesTest : public ::testing::Test {
protected:
    // The default cap of 1 MiB is far above what these tests write, so only the test that passes
    // its own cap meets it.
    JsonLinesAnalytics::Options Options(std::uintmax_t cap = 1u << 20) {
        JsonLinesAnalytics::Options options;
        options.folder = dir / "analytics";
        options.maxTotalBytes = cap;
        // The clock reads the fixture's time at each call, so a test moves to another day by
        // changing now, without building the object again.
        options.clock = [this] { return now; };
        options.sessionId = "s";
        return options;
    }
    testing::TempDir dir;
    // 2026-12-24 23:59:59.500 UTC
    system_clock::time_point now = system_clock::time_point(seconds(1798156799)) + milliseconds(500);
};

// An event logged before Build is lost and uses up no number: the first one kept is s-1.
TEST_F(JsonLinesTest, OneLinePerEventParametersInOrderAFilePerDay) {
    JsonLinesAnalytics sdk(Options());
    sdk.LogEvent("Dropped", {});  // before the agent is built
    sdk.Build({}, "key");
    sdk.LogEvent("LevelFinished", {{"LevelIndex", "3"}, {"LevelResult", "Completed"}, {"Currency", "12"}});
    // 23:59:59.500 plus one second is 00:00:00.500 on the 25th, so the next event belongs in a
    // second file.
    now += seconds(1);  // past UTC midnight
    sdk.LogEvent("DailyActivityDetected", {{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "0"}});

    const auto files = JsonLinesAnalytics::EventFiles(dir / "analytics");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "events-20261224.jsonl");
    EXPECT_EQ(files[1].filename(), "events-20261225.jsonl");
    const auto first = Lines(files[0]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(
        first[0],
        R"({"id":"LevelFinished","parameters":{"LevelIndex":"3","LevelResult":"Completed","Currency":"12"},)"
        R"("time":"2026-12-24T23:59:59.500Z","session":"s","eventId":"s-1"})");
    // The event number runs on across day files; it does not start again at 1.
    EXPECT_EQ(nlohmann::json::parse(Lines(files[1]).at(0))["eventId"], "s-2");

    EXPECT_EQ(AnalyticsTail::Format(first[0]),
              "2026-12-24T23:59:59.500Z LevelFinished LevelIndex=3 LevelResult=Completed Currency=12");
    // A missing time prints as a question mark, and values that are empty or hold a space are put
    // in quotes.
    EXPECT_EQ(AnalyticsTail::Format(R"({"id":"X","parameters":{"A":"two words","B":""}})"),
              R"(? X A="two words" B="")");
}

// A line here takes about 118 bytes, so a day's four events take about 470 and five days about
// 2370. Under a cap of 1500 only about three days fit, and the oldest must go.
TEST_F(JsonLinesTest, TheOldestDaysGoWhenTheFilesPassTheirCap) {
    JsonLinesAnalytics sdk(Options(1500));
    sdk.Build({}, "key");
    for (int day = 0; day < 5; ++day) {
        for (int i = 0; i < 4; ++i)
            sdk.LogEvent("LevelStarted", {{"LevelIndex", std::to_string(i)}});
        // The step also runs after the fifth day, so the clock ends on the 29th and the hundred
        // events further down open a new day's file.
        now += hours(24);
    }
    std::uintmax_t total = 0;
    for (const auto& file : JsonLinesAnalytics::EventFiles(dir / "analytics"))
        total += file_size(file);
    EXPECT_LE(total, 1500u);
    const auto files = JsonLinesAnalytics::EventFiles(dir / "analytics");
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.back().filename(), "events-20261228.jsonl") << "the newest day stays";
    EXPECT_LT(files.size(), 5u) << total;
    // A day alone over the cap: the rest of its events are dropped, the file stays whole.
    for (int i = 0; i < 100; ++i)
        sdk.LogEvent("LevelStarted", {{"LevelIndex", std::to_string(i)}});
    // The file list is read again because a new day has begun since the last one. Parsing without
    // exceptions turns a cut line into a discarded value, which is not an object and fails the
    // check.
    for (const std::string& line : Lines(JsonLinesAnalytics::EventFiles(dir / "analytics").back()))
        EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << line;
}

// Of twelve events the last three are 9, 10 and 11, so index 8 must not appear.
TEST_F(JsonLinesTest, TheTailPrintsTheLastEventsThenFollowsIntoTheNextDay) {
    JsonLinesAnalytics sdk(Options());
    sdk.Build({}, "key");
    for (int i = 0; i < 12; ++i)
        sdk.LogEvent("LevelStarted", {{"LevelIndex", std::to_string(i)}});

    std::ostringstream out;
    std::atomic<bool> stop{false};
    AnalyticsTail::Options options;
    options.folder = dir / "analytics";
    options.last = 3;
    options.pollSeconds = 0.01;
    std::thread tail([&] { AnalyticsTail::Run(options, out, stop); });
    // The tail needs time to print its last three before anything new is written. If AdRequested
    // came first, the last three would be 10, 11 and AdRequested, and the check for index 9 would
    // fail.
    std::this_thread::sleep_for(milliseconds(50));
    sdk.LogEvent("AdRequested", {{"AdType", "Rewarded"}, {"SourceId", "Revive"}});
    // This crosses midnight while the tail is running, so AdFinished lands in a file that did not
    // exist when it started.
    now += seconds(1);
    sdk.LogEvent("AdFinished", {{"AdType", "Rewarded"}, {"AdResult", "Watched"}, {"SourceId", "Revive"}});
    // At a poll every 10 ms this leaves room for several polls before the stop.
    std::this_thread::sleep_for(milliseconds(100));
    stop = true;
    // The tail thread writes to out without a lock, so the text may be read only after the join.
    tail.join();
    const std::string text = out.str();
    EXPECT_EQ(text.find("LevelIndex=8"), std::string::npos) << text;
    EXPECT_NE(text.find("LevelStarted LevelIndex=9\n"), std::string::npos) << text;
    EXPECT_NE(text.find("AdRequested AdType=Rewarded SourceId=Revive\n"), std::string::npos) << text;
    EXPECT_NE(text.find("AdFinished AdType=Rewarded AdResult=Watched SourceId=Revive\n"), std::string::npos)
        << text;
}

}  // namespace
}  // namespace ck
