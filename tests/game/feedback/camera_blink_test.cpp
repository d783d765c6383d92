// CameraBlink: the volume rests at 0, flashes to 1 on request and falls back over the duration; a request
// during a running blink flashes at full weight again.
#include "game/feedback/camera_blink.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "game/core/events.h"
#include "game/rendering/postprocess_volume.h"

namespace ck {
namespace {

TEST(CameraBlink, FlashesToFullWeightAndFallsBackEvenWhenRequestedAgainMidway) {
    Runtime runtime{[] {
        Runtime::Options o;
        o.frameTime = 0.05f;
        return o;
    }()};
    Tweens::Install(runtime);
    PostprocessVolume* volume = nullptr;
    runtime.RegisterScene(0, "blink", [&](Scene& scene) {
        GameObject& go = scene.CreateGameObject("Blink");
        volume = &go.AddComponent<PostprocessVolume>();
        go.AddComponent<CameraBlink>();  // 0.25 s
    });
    runtime.LoadScene(0);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step();
    };
    frames(1);
    EXPECT_EQ(volume->Weight(), 0.0f) << "idle at 0";

    CameraBlinkRequested().Invoke();
    EXPECT_EQ(volume->Weight(), 1.0f);
    frames(3);
    const float midway = volume->Weight();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);

    CameraBlinkRequested().Invoke();
    EXPECT_EQ(volume->Weight(), 1.0f)
        << "a second request flashes again, not from where the first had got to";
    frames(2);
    EXPECT_GT(volume->Weight(), midway * 0.5f);
    frames(6);
    EXPECT_EQ(volume->Weight(), 0.0f);
    Tweens::KillAll();
}

}  // namespace
}  // namespace ck
