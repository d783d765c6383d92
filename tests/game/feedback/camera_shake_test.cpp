// CameraShake: requests add up, the rig jitters within the intensity and settles back in real time.
#include "game/feedback/camera_shake.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/core/events.h"

namespace ck {
namespace {

// The whole scenario runs twice, at time scale 1 and at 0, with the same expected numbers, so a
// decay driven by scaled time would fail the second pass. At 0.05 s a frame, the expected loss of
// 0.1 per frame is 2 units per second.
TEST(CameraShake, RequestsSumAndDecayInRealTimeWhateverTheTimeScale) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Runtime runtime{[] {
            Runtime::Options o;
            o.frameTime = 0.05f;
            return o;
        }()};
        const glm::vec3 home{2, 5, -10};
        CameraShake* shake = nullptr;
        Transform* rig = nullptr;
        runtime.RegisterScene(0, "shake", [&](Scene& scene) {
            rig = &scene.CreateGameObject("Rig").GetTransform();
            rig->SetPosition(home);
            shake = &scene.CreateGameObject("Camera", rig).AddComponent<CameraShake>();
        });
        runtime.LoadScene(0);
        Time::SetTimeScale(timeScale);

        CameraShakeRequested::Raise(1.0f);
        CameraShakeRequested::Raise(0.5f);
        EXPECT_FLOAT_EQ(shake->CurrentIntensity(), 1.5f);

        bool moved = false;
        for (int frame = 1; frame <= 15; ++frame) {
            // Of the intensities around the step this is the larger, so it bounds the offset
            // whichever one the jitter used.
            const float before = shake->CurrentIntensity();
            runtime.Step();
            const glm::vec3 offset = rig->Position() - home;
            EXPECT_EQ(offset.z, 0.0f);
            EXPECT_LE(glm::length(offset), before + 1e-5f) << "frame " << frame;
            moved = moved || glm::length(offset) > 0.0f;
            EXPECT_NEAR(shake->CurrentIntensity(), 1.5f - 0.1f * frame, 1e-5f) << "frame " << frame;
        }
        EXPECT_TRUE(moved);
        // 1.5 less fifteen times 0.1 is zero only within float error, so the exact checks wait:
        // one more step for the intensity, another for the rig.
        runtime.Step();
        EXPECT_EQ(shake->CurrentIntensity(), 0.0f);
        runtime.Step();
        EXPECT_EQ(rig->Position(), home);
        // The scale is set by a static call, not on this runtime, so it is put back to 1.
        Time::SetTimeScale(1);
    }
}

}  // namespace
}  // namespace ck
