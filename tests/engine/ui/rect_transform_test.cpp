// Anchored layout on the reference canvas and on a taller phone, pivots, offsets, and positions that
// survive a change of screen.
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

using RectTransformTest = testing::UiTest;

void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float Tolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, Tolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, Tolerance) << what;
}

TEST(CanvasScalerTest, FactorMatchesWidthHeightOrABlend) {
    struct Case {
        glm::vec2 screen;
        float match, factor;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},       {{1080, 1920}, 1.0f, 1.0f},       {{540, 960}, 0.5f, 0.5f},
        {{1080, 2340}, 0.0f, 1.0f},      // a taller phone, matching the width: more units of height
        {{1080, 2340}, 1.0f, 1.21875f},  // matching the height: fewer units of width
        {{1080, 2340}, 0.5f, 1.1039701f}, {{1536, 2048}, 0.0f, 1.4222222f}, {{1536, 2048}, 1.0f, 1.0666667f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.factor, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// Four elements placed the ways screens place them, in pixels on three screen set-ups.
TEST_F(RectTransformTest, AnchorsAndPivotsPlaceElementsOnEachScreen) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        float match;
        float factor;
        Rect topRight, bottomBar, inBar, centre;
    };
    const Case cases[] = {
        {"reference 1080x1920",
         {1080, 1920},
         0.0f,
         1.0f,
         {840, 1760, 200, 100},
         {50, 50, 980, 150},
         {60, 60, 80, 130},
         {390, 810, 300, 300}},
        {"1080x2340 matching width",
         {1080, 2340},
         0.0f,
         1.0f,
         {840, 2180, 200, 100},
         {50, 50, 980, 150},
         {60, 60, 80, 130},
         {390, 1020, 300, 300}},
        {"1080x2340 matching height",
         {1080, 2340},
         1.0f,
         1.21875f,
         {787.5f, 2145, 243.75f, 121.875f},
         {60.9375f, 60.9375f, 958.125f, 182.8125f},
         {73.125f, 73.125f, 97.5f, 158.4375f},
         {357.1875f, 987.1875f, 365.625f, 365.625f}},
    };
    for (const auto& c : cases) {
        Input::SetScreenSize(c.screen);
        RectTransform& canvas = MakeCanvas({1080, 1920}, c.match, c.name);
        // Pinned to the top-right corner by its own top-right corner, 40 and 60 units in.
        auto& topRight = Element(canvas, "TopRight", {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {200, 100});
        // Stretched along the bottom edge with 50 units left and right, 50 up, 150 tall.
        auto& bottomBar = Element(canvas, "BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 150});
        // Inside the bar: stretched over its height less 10 at each end, 80 wide, 10 in from its left.
        auto& inBar = Element(bottomBar, "InBar", {0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {80, -20});
        auto& centre = Box(canvas, "Centre", {0, 0}, {300, 300});
        EXPECT_NEAR(canvas.GetGameObject().GetComponent<Canvas>()->ScaleFactor(), c.factor, 1e-5f) << c.name;
        ExpectRectNear(topRight.WorldBounds(), c.topRight, std::string(c.name) + " top right");
        ExpectRectNear(bottomBar.WorldBounds(), c.bottomBar, std::string(c.name) + " bottom bar");
        ExpectRectNear(inBar.WorldBounds(), c.inBar, std::string(c.name) + " in the bar");
        ExpectRectNear(centre.WorldBounds(), c.centre, std::string(c.name) + " centre");
        // The pivot is where the Transform is: screen pixels under a canvas.
        glm::vec3 pivot = topRight.GetTransform().Position();
        EXPECT_NEAR(pivot.x, c.topRight.x + c.topRight.width, 1e-3f) << c.name;
        EXPECT_NEAR(pivot.y, c.topRight.y + c.topRight.height, 1e-3f) << c.name;
        S().Destroy(canvas.GetGameObject());
        Frames(1);
    }
}

// The phone turns from the reference screen to a taller one: anchored positions stay, the pixels move.
TEST_F(RectTransformTest, AnchoredPositionStaysWhenTheScreenChanges) {
    RectTransform& canvas = MakeCanvas();
    auto& top = Element(canvas, "Top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 120});
    Frames(1);
    EXPECT_NEAR(top.WorldBounds().Max().y, 1820, 1e-3f);
    Input::SetScreenSize({1080, 2340});
    Frames(1);  // the canvas lays its tree out after the frame's updates
    EXPECT_EQ(top.AnchoredPosition(), glm::vec2(0, -100));
    EXPECT_NEAR(top.GetTransform().Position().y, 2240, 1e-3f);
    ExpectRectNear(top.WorldBounds(), {340, 2120, 400, 120}, "after the change");
}

// Tweens and scripts move the Transform; the anchored position reads the move and keeps it relative
// to the anchors afterwards.
TEST_F(RectTransformTest, MovingTheTransformMovesTheElement) {
    RectTransform& canvas = MakeCanvas();
    auto& badge = Element(canvas, "Badge", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {80, 80});
    badge.GetTransform().SetPosition({900, 1700, 0});
    EXPECT_EQ(badge.AnchoredPosition(), glm::vec2(-180, -220));
    Input::SetScreenSize({1080, 2340});
    Frames(1);
    EXPECT_EQ(badge.AnchoredPosition(), glm::vec2(-180, -220));
    EXPECT_NEAR(badge.GetTransform().Position().y, 2120, 1e-3f);
}

// Offsets move one corner and keep the other, for any pivot; size follows from them.
TEST_F(RectTransformTest, OffsetsMoveOneCornerEach) {
    RectTransform& canvas = MakeCanvas();
    for (glm::vec2 pivot : {glm::vec2(0.5f), glm::vec2(0.25f, 0.75f), glm::vec2(1, 0)}) {
        auto& panel = Element(canvas, "Panel", {0, 0}, {1, 1}, pivot, {0, 0}, {0, 0});
        panel.SetOffsetMin({30, 200});
        panel.SetOffsetMax({-30, -150});
        EXPECT_EQ(panel.OffsetMin(), glm::vec2(30, 200));
        EXPECT_EQ(panel.OffsetMax(), glm::vec2(-30, -150));
        EXPECT_EQ(panel.Size(), glm::vec2(1020, 1570));
        ExpectRectNear(panel.WorldBounds(), {30, 200, 1020, 1570}, "pivot " + std::to_string(pivot.x));
        panel.SetOffsetMin({0, 0});
        ExpectRectNear(panel.WorldBounds(), {0, 0, 1050, 1770}, "bottom-left corner moved only");
        S().Destroy(panel.GetGameObject());
        Frames(1);
    }
}

// Changing anchors or pivot keeps the anchored position and size delta, so the element moves with them;
// rotation and scale act about the pivot.
TEST_F(RectTransformTest, PivotIsTheCentreOfScaleAndRotation) {
    RectTransform& canvas = MakeCanvas();
    auto& card = Element(canvas, "Card", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    ExpectRectNear(card.WorldBounds(), {100, 100, 200, 100}, "at its bottom-left pivot");
    card.GetTransform().SetLocalScale(glm::vec3(2.0f));
    ExpectRectNear(card.WorldBounds(), {100, 100, 400, 200}, "scaled about the pivot");
    card.GetTransform().SetLocalScale(glm::vec3(1.0f));
    card.GetTransform().SetLocalEulerAngles({0, 0, 90});
    ExpectRectNear(card.WorldBounds(), {0, 100, 100, 200}, "turned a quarter about the pivot");
    card.GetTransform().SetLocalEulerAngles({0, 0, 0});
    card.SetPivot({0.5f, 0.5f});
    EXPECT_EQ(card.AnchoredPosition(), glm::vec2(100, 100));
    ExpectRectNear(card.WorldBounds(), {0, 50, 200, 100}, "pivot in the middle, same anchored position");
    card.SetAnchors({1, 1}, {1, 1});
    ExpectRectNear(card.WorldBounds(), {1080, 1970, 200, 100}, "anchored to the other corner");
}

}  // namespace
}  // namespace ck
