// Daily activity: the stored text form, and starts on the same day, the next day (across midnight), after
// a gap, and with the clock set back.
#include "game/meta/daily_activity_manager.h"

#include <vector>

#include "game/core/prefs.h"
#include "tests/game/ui/screen_fixture.h"

namespace ck {
namespace {

// Simulates starts of the game on chosen dates and checks both the announced event and the values
// kept in the preferences. The fixture replaces the clock of DailyActivityManager with one that
// returns the member now, and collects each event in seen. StartAt sets the time, creates the
// component, steps the runtime until its check has run and removes it again. The preferences carry
// over between the starts of one test, so the result of a start depends on those before it.
class DailyActivityTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The clock reads the member each time it is called, so assigning now is enough to move
        // the time. The clock it replaces is kept to be put back.
        previous = DailyActivityManager::SetClock([this] { return now; });
        subscriptions += DailyActivityDetected::AddListener(this, [this](const DailyActivityDetected& e) {
            seen.push_back({e.IsFirstDailySession, e.ConsecutiveDaysCount});
        });
    }
    // Both the listener and the replacement clock point to this fixture, so both are removed
    // before it is destroyed.
    void TearDown() override {
        subscriptions.Release();
        DailyActivityManager::SetClock(std::move(previous));
        ScreenTest::TearDown();
    }
    struct Seen {
        bool first;
        int count;
        bool operator==(const Seen&) const = default;
    };
    // One start of the game at `at`: the component's check one frame after its Start.
    Seen StartAt(LocalDateTime at) {
        now = at;
        seen.clear();
        GameObject& go = runtime.ActiveScene().CreateGameObject("Daily");
        go.AddComponent<DailyActivityManager>();
        runtime.Step();
        EXPECT_TRUE(seen.empty()) << "the check waits one frame";
        runtime.Step();
        // Removed so that the next start in the same test has a single manager; a second one would
        // add its own event to seen.
        runtime.ActiveScene().Destroy(go);
        EXPECT_EQ(seen.size(), 1u);
        // The expectation above does not end the function, so an empty list is handled here
        // instead of calling front() on it.
        return seen.empty() ? Seen{} : seen.front();
    }

    LocalDateTime now;
    DailyActivityManager::Clock previous;
    std::vector<Seen> seen;
    Subscriptions subscriptions;
};

TEST_F(DailyActivityTest, TheStoredTextIsMonthDayYearAndA24HourTime) {
    EXPECT_EQ(DailyActivityManager::Format({2025, 3, 7, 23, 5, 9}), "03/07/2025 23:05:09");
    EXPECT_EQ(DailyActivityManager::Format(DailyActivityManager::Earliest()), "01/01/0001 00:00:00");
    EXPECT_EQ(DailyActivityManager::Parse("12/31/2025 00:01:02"), (LocalDateTime{2025, 12, 31, 0, 1, 2}));
    // Rejected in turn: an empty text, a 13th month, a day that February lacks, missing leading
    // zeros, hour 24, wrong separators and trailing text.
    for (const char* bad : {"", "13/01/2025 00:00:00", "02/30/2025 10:00:00", "1/1/2025 0:00:00",
                            "01/01/2025 24:00:00", "01-01-2025 10:00:00", "01/01/2025 10:00:00 PM"})
        EXPECT_FALSE(DailyActivityManager::Parse(bad)) << bad;
}

// Days are compared by calendar date, not by elapsed hours: 23:59 to 00:01 is two minutes but
// counts as the next day. The streak grows by one on the following date, stays as it is on the
// same date, and returns to 0 after a gap or when the date lies before the stored one. The steps
// must stay in order, since each is measured against the date stored by the one before.
TEST_F(DailyActivityTest, StreaksOverDays) {
    struct Step {
        const char* what;
        LocalDateTime at;
        Seen expected;
    };
    const Step steps[] = {
        {"the very first start", {2026, 2, 27, 23, 59, 0}, {true, 0}},
        {"a minute past midnight is the next day", {2026, 2, 28, 0, 1, 0}, {true, 1}},
        {"later the same day", {2026, 2, 28, 18, 0, 0}, {false, 1}},
        {"the day after (across the month's end)", {2026, 3, 1, 8, 0, 0}, {true, 2}},
        {"two days later", {2026, 3, 3, 8, 0, 0}, {true, 0}},
        {"the next day again", {2026, 3, 4, 8, 0, 0}, {true, 1}},
        {"the clock set back a year", {2025, 3, 4, 8, 0, 0}, {true, 0}},
        {"and back to now: a gap", {2026, 3, 5, 8, 0, 0}, {true, 0}},
        {"and the next day", {2026, 3, 6, 8, 0, 0}, {true, 1}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(StartAt(s.at), s.expected);
        // The time is stored at every start, including a second one on the same day.
        EXPECT_EQ(Prefs::GetString(DailyActivityManager::LastSessionKey), DailyActivityManager::Format(s.at));
        EXPECT_EQ(Prefs::GetInt(DailyActivityManager::ConsecutiveDaysCountKey), s.expected.count);
    }
    // The stored date is 6 March here, so this is a gap and starts at 0; the next start then shows
    // that a streak crosses the end of a year.
    EXPECT_EQ(StartAt({2026, 12, 31, 22, 0, 0}), (Seen{true, 0}));
    EXPECT_EQ(StartAt({2027, 1, 1, 1, 0, 0}), (Seen{true, 1}));
}

TEST_F(DailyActivityTest, ClearedOrDamagedStorageStartsOver) {
    StartAt({2026, 5, 1, 10, 0, 0});
    StartAt({2026, 5, 2, 10, 0, 0});
    Prefs::DeleteAll();
    EXPECT_EQ(StartAt({2026, 5, 3, 10, 0, 0}), (Seen{true, 0}));
    Prefs::SetString(DailyActivityManager::LastSessionKey, "not a date");
    Prefs::SetInt(DailyActivityManager::ConsecutiveDaysCountKey, 5);
    // The stored count of 5 is discarded, because the earliest date lies far more than a day back.
    // The start also counts as the first of the day, although one an hour earlier had already been
    // recorded.
    EXPECT_EQ(StartAt({2026, 5, 3, 11, 0, 0}), (Seen{true, 0})) << "an unreadable date is the earliest one";
}

}  // namespace
}  // namespace ck
