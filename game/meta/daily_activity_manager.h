// Tells once per start of the game whether this is the first start of the calendar day and how many
// days in a row the player has played, and announces it with DailyActivityDetected.
//
// Two preferences entries, outside the save sets: "LastSession", the local date and time of the last
// start as "MM/dd/yyyy HH:mm:ss" (24-hour clock), and "ConsecutiveDaysCount". A start on the same date
// repeats the count with the flag false; on the next date the count goes up by one; after a gap, on the
// very first start, or when the stored start lies after now (a clock set back), the count restarts at 0.
// A stored text that does not parse counts as the earliest date. Day boundaries are local midnight.
//
// The detection runs one frame after Start, when every component of the scene listens. The clock is
// replaceable, so tests and the headless bot run on dates of their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace ck {

// A local date and time to the second.
struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class DailyActivityManager : public Component {
public:
    static constexpr std::string_view LastSessionKey = "LastSession";
    static constexpr std::string_view ConsecutiveDaysCountKey = "ConsecutiveDaysCount";

    using Clock = std::function<LocalDateTime()>;
    // The local time now; the default reads the system clock in the local time zone. Returns the
    // previous clock; an empty function restores the default.
    static Clock SetClock(Clock clock);
    static LocalDateTime Now();

    // "12/31/2025 23:59:00"; the year with four digits, month and day with two.
    static std::string Format(const LocalDateTime& time);
    // The inverse of Format; empty for anything else (including impossible dates).
    static std::optional<LocalDateTime> Parse(std::string_view text);
    // The earliest time that can be stored: year 1, January 1, 00:00:00.
    static LocalDateTime Earliest() { return {}; }

    // Reads the entries, raises DailyActivityDetected, writes the entries (and commits them).
    void Detect();

protected:
    void Start() override;

private:
    Routine DetectNextFrame();
};

}  // namespace ck
