// The haptic kinds' names and the headless backend.
#include "engine/platform/haptics.h"

#include <numeric>
#include <utility>

#include "engine/core/log.h"

namespace ck {

// Names the haptic kinds and stands in for a device that plays them. Haptic records every request,
// but counts only the playable kinds, in an array indexed by the enum's value; Count and Played
// read that array. The kinds' values must therefore stay consecutive from 0.
std::shared_ptr<Haptics> Haptics::MakeLocal() {
    return std::make_shared<HeadlessHaptics>();
}

std::string_view ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection: return "Selection";
        case HapticKind::Success: return "Success";
        case HapticKind::Warning: return "Warning";
        case HapticKind::Failure: return "Failure";
        case HapticKind::LightImpact: return "LightImpact";
        case HapticKind::MediumImpact: return "MediumImpact";
        case HapticKind::HeavyImpact: return "HeavyImpact";
        case HapticKind::None: return "None";
    }
    // Reached by a number cast to HapticKind that matches no case.
    return {};
}

void HeadlessHaptics::Haptic(HapticKind kind, bool fallbackToVibration) {
    requests.Push(Request{kind, fallbackToVibration});
    // None is the first value past the playable kinds, so it falls out with any unknown value.
    auto index = static_cast<std::size_t>(kind);
    if (static_cast<int>(kind) < 0 || index >= KindCount) {
        Log("haptics")->debug("no haptic for kind {}", static_cast<int>(kind));
        return;
    }
    ++counts[index];
    Log("haptics")->info("haptic {}", ToString(kind));
}

int HeadlessHaptics::Count(HapticKind kind) const {
    auto index = static_cast<std::size_t>(kind);
    // The same range test as in Haptic keeps the index inside the array: None is 7, one past the
    // last slot, and gives 0.
    return static_cast<int>(kind) >= 0 && index < KindCount ? counts[index] : 0;
}

int HeadlessHaptics::Played() const {
    return std::accumulate(counts.begin(), counts.end(), 0);
}

}  // namespace ck
