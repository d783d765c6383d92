// SafeArea: a rectangle stretched over the canvas covers exactly the screen's safe area, on screens of
// the design's shape, narrower and wider ones, and after a resize that keeps the shape.
#include "game/ui/safe_area.h"

#include <gtest/gtest.h>

#include "game/ui/aspect_ratio_scaler.h"
#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

using SafeAreaTest = testing::UiTest;

TEST_F(SafeAreaTest, StretchedRectangleCoversTheSafeArea) {
    RectTransform& canvas = MakeCanvas({1080, 1920}, 1.0f);
    canvas.GetGameObject().AddComponent<AspectRatioScaler>();
    RectTransform& safe = RectTransform::Create(S(), "SafeArea", &canvas);
    safe.FillParent();
    safe.GetGameObject().AddComponent<SafeArea>();

    struct Case {
        glm::ivec2 screen;
        SafeAreaInsets insets;  // top, bottom, left, right
    };
    const Case cases[] = {
        {{1080, 1920}, {132, 60, 0, 0}},
        {{1080, 2340}, {132, 60, 100, 40}},  // narrower than the design
        {{1536, 2048}, {0, 30, 50, 50}},     // wider
        {{540, 960}, {66, 0, 0, 0}},
        {{1080, 1920}, {66, 0, 0, 0}},  // the same shape again: no new reference, still a new fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        Input::SetScreenSize(c.screen);
        Screen::SetSafeAreaInsets(c.insets);
        Frames(1);
        const Rect expected = Screen::SafeArea();
        const Rect bounds = safe.WorldBounds();
        EXPECT_NEAR(bounds.x, expected.x, 1e-2f);
        EXPECT_NEAR(bounds.y, expected.y, 1e-2f);
        EXPECT_NEAR(bounds.width, expected.width, 1e-2f);
        EXPECT_NEAR(bounds.height, expected.height, 1e-2f);
    }
}

// On the design's own screen the offsets are the insets themselves, in reference units.
TEST_F(SafeAreaTest, OffsetsOnTheReferenceScreenAreTheInsets) {
    RectTransform& canvas = MakeCanvas({1080, 1920}, 1.0f);
    canvas.GetGameObject().AddComponent<AspectRatioScaler>();
    RectTransform& safe = RectTransform::Create(S(), "SafeArea", &canvas);
    safe.FillParent();
    safe.GetGameObject().AddComponent<SafeArea>();
    Screen::SetSafeAreaInsets({132, 60, 24, 0});
    Frames(1);
    EXPECT_NEAR(safe.OffsetMin().x, 24.0f, 1e-3f);
    EXPECT_NEAR(safe.OffsetMin().y, 60.0f, 1e-3f);
    EXPECT_NEAR(safe.OffsetMax().x, 0.0f, 1e-3f);
    EXPECT_NEAR(safe.OffsetMax().y, -132.0f, 1e-3f);
}

}  // namespace
}  // namespace ck
