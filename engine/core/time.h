// Game time: scaled and unscaled clocks, the fixed step, the time scale and the frame count.
#pragma once

#include <cstdint>

namespace ck {

// Read by everyone, advanced only by the Runtime. Inside a fixed step DeltaTime() is the fixed step.
class Time {
public:
    static float DeltaTime();          // scaled seconds of this frame (fixed step inside FixedUpdate)
    static float UnscaledDeltaTime();  // real seconds of this frame
    static float TimeSinceStart();     // scaled seconds since the runtime started ("time")
    static float UnscaledTime();       // real seconds since the runtime started
    static double TimeAsDouble();
    static float TimeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float FixedTime();          // scaled time of the current or last fixed step
    static std::int64_t FrameCount();  // frames begun so far (1 during the first frame)
    static bool InFixedStep();

    // Runtime only.
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
        std::int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static Clock& State();
};

}  // namespace ck
