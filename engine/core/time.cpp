// The process-wide clock.
#include "engine/core/time.h"

#include <algorithm>

namespace ck {

// Holds the one clock of the process and answers questions about it. Runtime::Step writes the
// fields directly, while the getters read them and, for some values, switch to the fixed clock
// inside a fixed step.
Time::Clock& Time::State() {
    static Clock clock;
    return clock;
}

float Time::DeltaTime() {
    auto& c = State();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::TimeSinceStart() {
    auto& c = State();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
double Time::TimeAsDouble() {
    return State().time;
}
float Time::UnscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::TimeScale() {
    return State().timeScale;
}
// At 0 scaled time stands still: Step adds nothing to its accumulator, while unscaled time runs
// on.
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    State().fixedDeltaTime = std::max(1e-4f, seconds);
}
float Time::FixedTime() {
    return static_cast<float>(State().fixedTime);
}
std::int64_t Time::FrameCount() {
    return State().frameCount;
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}

}  // namespace ck
