// The rotate, shake and composite UI animations: real-time steps, the swing between its limits, stop and
// resume, and forwarding to the animations below a composite.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/ui/ui_composite_animation.h"
#include "game/ui/ui_rotate_animation.h"
#include "game/ui/ui_shake_animation.h"

namespace ck {
namespace {

// Signed angle about z, degrees in (-180, 180].
float ZAngle(const Transform& t) {
    const glm::quat q = t.LocalRotation();
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    float degrees = glm::degrees(2.0f * std::atan2(q.z, q.w));
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

class UIAnimationTest : public ::testing::Test {
protected:
    UIAnimationTest() {
        runtime.RegisterScene(0, "ui", [](Scene&) {});
        runtime.LoadScene(0);
    }
    ~UIAnimationTest() override { Time::SetTimeScale(1); }

    Runtime runtime{[] {
        Runtime::Options o;
        o.frameTime = 0.05f;
        return o;
    }()};
};

// The swing flips at +30 and -30, also when a step overshoots the end and is clamped to it; it runs on
// real time, so a paused game still shakes.
TEST_F(UIAnimationTest, ShakeSwingsBetweenItsLimitsFlippingAtEachEnd) {
    struct Case {
        float speed;
        std::vector<float> angles;  // after each frame of 0.05 s
    };
    const Case cases[] = {
        {300, {15, 30, 15, 0, -15, -30, -15, 0, 15, 30, 15}},
        {400, {20, 30, 10, -10, -30, -10, 10, 30, 10}},
    };
    Time::SetTimeScale(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        GameObject& icon = ActiveScene().CreateGameObject("Icon");
        auto& shake = icon.AddComponent<UIShakeAnimation>();
        shake.autoPlay = true;
        shake.speed = c.speed;
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            runtime.Step();
            EXPECT_NEAR(shake.CurrentRotation(), c.angles[i], 1e-3f) << "frame " << i + 1;
            EXPECT_NEAR(ZAngle(icon.GetTransform()), c.angles[i], 1e-3f) << "frame " << i + 1;
        }
        ActiveScene().Destroy(icon);
        runtime.Step();
    }
}

TEST_F(UIAnimationTest, ShakeStopPutsUprightAndPlayResumesFromTheAngleReached) {
    GameObject& icon = ActiveScene().CreateGameObject("Icon");
    auto& shake = icon.AddComponent<UIShakeAnimation>();
    shake.autoPlay = true;
    shake.speed = 300;
    runtime.Step();
    runtime.Step();
    runtime.Step();  // 15, 30 (flip), 15
    shake.Stop();
    EXPECT_NEAR(ZAngle(icon.GetTransform()), 0.0f, 1e-4f);
    runtime.Step();
    EXPECT_NEAR(ZAngle(icon.GetTransform()), 0.0f, 1e-4f);
    shake.Play();
    runtime.Step();
    EXPECT_NEAR(ZAngle(icon.GetTransform()), 0.0f, 1e-3f);  // from 15, still on the way down
    runtime.Step();
    EXPECT_NEAR(ZAngle(icon.GetTransform()), -15.0f, 1e-3f);
}

TEST_F(UIAnimationTest, RotateTurnsInRealTimeOnlyWhilePlaying) {
    GameObject& wheel = ActiveScene().CreateGameObject("Wheel");
    auto& rotate = wheel.AddComponent<UIRotateAnimation>();
    rotate.speed = -90;
    Time::SetTimeScale(0);
    runtime.Step();  // not auto-played: stopped before its first frame
    EXPECT_FALSE(rotate.IsPlaying());
    EXPECT_NEAR(ZAngle(wheel.GetTransform()), 0.0f, 1e-4f);
    rotate.Play();
    for (int i = 0; i < 10; ++i)
        runtime.Step();
    EXPECT_NEAR(ZAngle(wheel.GetTransform()), -45.0f, 1e-3f);
    rotate.Stop();
    runtime.Step();
    EXPECT_NEAR(ZAngle(wheel.GetTransform()), -45.0f, 1e-3f);
}

// The composite reaches the animations of its whole subtree, inactive ones too, and keeps its own flag.
TEST_F(UIAnimationTest, CompositeForwardsPlayAndStopToItsSubtree) {
    Scene& scene = ActiveScene();
    scene.BeginAssembly();
    GameObject& root = scene.CreateGameObject("Reward");
    auto& composite = root.AddComponent<UICompositeAnimation>();
    auto& ownShake = root.AddComponent<UIShakeAnimation>();
    GameObject& hidden = scene.CreateGameObject("Hidden", &root.GetTransform());
    hidden.SetActive(false);
    auto& deepRotate =
        scene.CreateGameObject("Glow", &hidden.GetTransform()).AddComponent<UIRotateAnimation>();
    GameObject& other = scene.CreateGameObject("Elsewhere");
    auto& outside = other.AddComponent<UIRotateAnimation>();
    scene.EndAssembly();
    runtime.Step();

    composite.Play();
    EXPECT_TRUE(ownShake.IsPlaying());
    EXPECT_TRUE(deepRotate.IsPlaying());
    EXPECT_FALSE(outside.IsPlaying());
    EXPECT_FALSE(composite.IsPlaying());
    composite.Stop();
    EXPECT_FALSE(ownShake.IsPlaying());
    EXPECT_FALSE(deepRotate.IsPlaying());
}

}  // namespace
}  // namespace ck
