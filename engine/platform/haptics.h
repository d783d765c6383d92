// Haptics: the seven haptic kinds a phone plays, behind an interface with a headless backend.
//
// The process has one current backend; headless (and on a desktop) it is HeadlessHaptics, which plays
// nothing but logs and counts what it would play. A phone's haptics library or a game controller's
// rumble plugs in behind the same interface. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <string_view>

#include "engine/core/recent_record.h"

namespace ck {

// The values are the haptics library's own kinds and are passed through unchanged; None plays nothing.
enum class HapticKind : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7
};

// "LightImpact"; empty for a value that names no kind.
std::string_view ToString(HapticKind kind);

class Haptics {
public:
    virtual ~Haptics() = default;

    // Plays the haptic of `kind`. Where the device cannot play that kind, `fallbackToVibration` asks
    // for a plain vibration instead. None, and values that name no kind, play nothing.
    virtual void Haptic(HapticKind kind, bool fallbackToVibration) = 0;

    // The current backend; a HeadlessHaptics until another is installed.
    static Haptics& Current();
    // Makes `backend` current (nullptr: a fresh HeadlessHaptics) and returns the previous one.
    static std::shared_ptr<Haptics> Install(std::shared_ptr<Haptics> backend);
};

// Logs each haptic it would play (logger "haptics") and counts them by kind.
class HeadlessHaptics : public Haptics {
public:
    struct Request {
        HapticKind kind;
        bool fallbackToVibration;
    };

    void Haptic(HapticKind kind, bool fallbackToVibration) override;

    // Haptics played of one kind; always 0 for None.
    int Count(HapticKind kind) const;
    // Haptics played of every kind.
    int Played() const;
    // The calls received, None and unknown kinds included: the latest 1024 of them.
    const std::deque<Request>& Requests() const { return requests.Entries(); }

private:
    static constexpr std::size_t KindCount = 7;
    std::array<int, KindCount> counts{};
    RecentRecord<Request> requests;
};

}  // namespace ck
