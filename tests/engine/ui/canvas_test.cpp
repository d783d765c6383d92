// The canvas's own layout walk, which visits only what changed: every kind of change still reaches the
// elements by the end of the frame, read straight from their Transforms (the rect transform's getters
// would lay their branch out themselves and hide a missed element).
#include "engine/ui/canvas.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

using CanvasTest = testing::UiTest;

// Where the element's pivot is on screen, as the Transform holds it now.
glm::vec2 Held(const RectTransform& rt) {
    return glm::vec2(rt.GetTransform().Position());
}

TEST_F(CanvasTest, EveryChangeThatPlacesElementsIsLaidOutByTheFrame) {
    struct Scene {
        RectTransform *panel, *other, *group, *badge;
    };
    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
    };
    const Case cases[] = {
        {"the panel's size",
         [](Scene& s) {
             s.panel->SetSizeDelta({600, 500});
         }},
        {"the panel's anchors",
         [](Scene& s) {
             s.panel->SetAnchors({0, 0}, {0, 0});
         }},
        {"the panel's pivot",
         [](Scene& s) {
             s.panel->SetPivot({0, 0});
         }},
        {"the panel's offsets",
         [](Scene& s) {
             s.panel->SetOffsetMax({120, 80});
         }},
        {"the screen",
         [](Scene&) {
             Input::SetScreenSize({1080, 2340});
         }},
        {"the group's size while it is hidden, then shown",
         [this](Scene& s) {
             s.group->GetGameObject().SetActive(false);
             Frames(1);
             s.group->SetSizeDelta({300, 300});
             Frames(1);
             s.group->GetGameObject().SetActive(true);
         }},
        {"the panel's size while the badge's rect transform is off, then on",
         [this](Scene& s) {
             s.badge->SetEnabled(false);
             Frames(1);
             s.panel->SetSizeDelta({700, 300});
             Frames(1);
             s.badge->SetEnabled(true);
         }},
        {"the group moved under the other panel",
         [](Scene& s) { s.group->GetTransform().SetParent(&s.other->GetTransform(), false); }},
    };
    for (const auto& c : cases) {
        RectTransform& canvas = MakeCanvas();
        Scene s;
        s.panel = &Box(canvas, "Panel", {0, 0}, {400, 400});
        s.other = &Element(canvas, "Other", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100});
        // Stretched over the panel; the badge sits in its top-right corner.
        s.group = &Element(*s.panel, "Group", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
        s.badge = &Element(*s.group, "Badge", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40});
        Frames(1);
        const glm::vec2 before = Held(*s.badge);
        c.apply(s);
        Frames(1);
        const glm::vec2 held = Held(*s.badge);
        s.badge->AnchoredPosition();  // lays the badge's branch out, as the frame should have
        EXPECT_NE(held, before) << c.change << ": the change should move the badge";
        EXPECT_EQ(held, Held(*s.badge)) << c.change;
        Input::SetScreenSize({1080, 1920});
        S().Destroy(canvas.GetGameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace ck
