// The daily-activity check and its stored date format.
#include "game/meta/daily_activity_manager.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

#include "game/core/events.h"
#include "game/core/prefs.h"

namespace ck {
namespace {

LocalDateTime SystemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, while LocalDateTime holds the calendar year and
    // months 1 to 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

DailyActivityManager::Clock& CurrentClock() {
    // Empty until SetClock fills it; Now() then takes the system time.
    static DailyActivityManager::Clock clock;
    return clock;
}

// Drops the time of day and gives a count of days, so adding one day crosses the ends of months
// and years correctly.
std::chrono::sys_days Date(const LocalDateTime& t) {
    return std::chrono::year_month_day{std::chrono::year{t.year},
                                       std::chrono::month{static_cast<unsigned>(t.month)},
                                       std::chrono::day{static_cast<unsigned>(t.day)}};
}

}  // namespace

DailyActivityManager::Clock DailyActivityManager::SetClock(Clock clock) {
    // Hands back the previous clock so that the caller can restore it; passing an empty one
    // returns to system time.
    return std::exchange(CurrentClock(), std::move(clock));
}

LocalDateTime DailyActivityManager::Now() {
    return CurrentClock() ? CurrentClock()() : SystemNow();
}

std::string DailyActivityManager::Format(const LocalDateTime& t) {
    char text[32];
    // Month first and zero-padded, the layout Parse demands.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                  t.minute, t.second);
    return text;
}

std::optional<LocalDateTime> DailyActivityManager::Parse(std::string_view text) {
    // Exactly "MM/dd/yyyy HH:mm:ss": 19 characters, digits where the digits go.
    constexpr std::string_view shape = "00/00/0000 00:00:00";
    // The equal length lets the loop index both strings with one counter.
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '0' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t count) {
        int v = 0;
        for (std::size_t i = at; i < at + count; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    // The fields start with the year while the text starts with the month, hence offset 6 before 0
    // and 3.
    LocalDateTime t{number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2), number(17, 2)};
    const std::chrono::year_month_day date{std::chrono::year{t.year},
                                           std::chrono::month{static_cast<unsigned>(t.month)},
                                           std::chrono::day{static_cast<unsigned>(t.day)}};
    // The shape alone would let 02/30 or hour 24 through; ok() checks the day against its month,
    // leap years included.
    if (t.year < 1 || !date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

void DailyActivityManager::Start() {
    StartRoutine(DetectNextFrame());
}

Routine DailyActivityManager::DetectNextFrame() {
    co_await NextFrame{};
    Detect();
}

void DailyActivityManager::Detect() {
    int count = Prefs::GetInt(ConsecutiveDaysCountKey, 0);
    const std::string stored = Prefs::GetString(LastSessionKey, Format(Earliest()));
    // A stored text that does not parse counts as the earliest date, like a first run, instead of
    // failing.
    const LocalDateTime last = Parse(stored).value_or(Earliest());
    const LocalDateTime now = Now();

    const auto lastDate = Date(last);
    const auto today = Date(now);
    bool isFirstDailySession = true;
    // Calendar dates are compared, not elapsed hours: sessions at 23:50 and 00:10 the next day are
    // consecutive, though 20 minutes apart.
    if (lastDate == today) {
        isFirstDailySession = false;
    } else if (lastDate + std::chrono::days{1} == today) {
        // The count starts at 0, so the third day in a row gives 2.
        count += 1;
    } else {
        // Reached after a gap of a day or more, and also when the clock now shows a date before
        // the stored one.
        count = 0;
    }
    // Raised before the new values are stored, so a listener that reads the two prefs still sees
    // those of the previous session.
    DailyActivityDetected(isFirstDailySession, count).Invoke();
    Prefs::SetString(LastSessionKey, Format(now));
    Prefs::SetInt(ConsecutiveDaysCountKey, count);
    Prefs::Save();
}

}  // namespace ck
