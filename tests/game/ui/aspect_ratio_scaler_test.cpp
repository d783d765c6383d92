// AspectRatioScaler: the reference grows on screens narrower than the design and stays on wider ones,
// announced on the first frame and on every change of aspect.
#include "game/ui/aspect_ratio_scaler.h"

#include <gtest/gtest.h>

#include "game/core/events.h"
#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

using AspectRatioScalerTest = testing::UiTest;

TEST_F(AspectRatioScalerTest, NarrowScreensGrowTheReferenceToKeepTheWidth) {
    RectTransform& canvas = MakeCanvas({1080, 1920}, 1.0f);
    canvas.GetGameObject().AddComponent<AspectRatioScaler>();
    auto* scaler = canvas.GetComponent<CanvasScaler>();
    int announced = 0;
    Subscriptions listening;
    listening += ReferenceResolutionChanged::AddListener(
        this, [&](const ReferenceResolutionChanged&) { ++announced; });

    struct Case {
        glm::ivec2 screen;
        glm::vec2 reference;
        bool announced;
    };
    const Case cases[] = {
        {{1080, 2340}, {1316.25f, 2340}, true},  // first frame; factor 1.21875
        {{1080, 2340}, {1316.25f, 2340}, false},
        {{540, 1170}, {1316.25f, 2340}, false},  // same aspect, smaller
        {{1536, 2048}, {1080, 1920}, true},      // wider than the design: authored reference
        {{1080, 1920}, {1080, 1920}, true},
        {{720, 1600}, {1350, 2400}, true},  // factor 1.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        Input::SetScreenSize(c.screen);
        announced = 0;
        Frames(1);
        EXPECT_NEAR(scaler->ReferenceResolution().x, c.reference.x, 1e-2f);
        EXPECT_NEAR(scaler->ReferenceResolution().y, c.reference.y, 1e-2f);
        EXPECT_EQ(announced, c.announced ? 1 : 0);
        // The design's width now spans the screen (or less of it on a wider screen).
        EXPECT_GE(canvas.GetComponent<Canvas>()->Size().x, 1080.0f - 1e-2f);
    }
    listening.Release();
}

}  // namespace
}  // namespace ck
