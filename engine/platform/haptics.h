// Haptics: the seven haptic kinds a phone plays, behind an interface with a headless backend.
//
// A service (engine/platform/services.h): Services::Get<Haptics>() is HeadlessHaptics, which plays
// nothing but logs and counts what it would play, until a phone's haptics library or a game
// controller's rumble is installed behind the same interface. Main thread only.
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
    // A HeadlessHaptics.
    static std::shared_ptr<Haptics> MakeLocal();
    virtual ~Haptics() = default;

    // Plays the haptic of `kind`. Where the device cannot play that kind, `fallbackToVibration` asks
    // for a plain vibration instead. None, and values that name no kind, play nothing.
    virtual void Haptic(HapticKind kind, bool fallbackToVibration) = 0;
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
