// Sliders: the value from presses and drags along the track, the handle's grip, whole numbers, the
// fill and handle anchors, and which changes are reported.
#include "engine/ui/slider.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

class SliderTest : public testing::UiTest {
protected:
    // A track 800 units wide across the middle of the screen (x 140 .. 940 px), a fill area and a
    // handle area covering it, a range of 0 .. 10.
    SliderTest() {
        RectTransform& canvas = MakeCanvas();
        RectTransform& rt = Box(canvas, "Slider", {}, {800, 60});
        AddImage(rt, {0.3f, 0.3f, 0.3f, 1});
        slider = &rt.GetGameObject().AddComponent<Slider>();
        auto& fillArea = Element(rt, "FillArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        fill = &Element(fillArea, "Fill", {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
        AddImage(*fill, {0, 0.8f, 0, 1});
        auto& handleArea = Element(rt, "HandleArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        handle = &Element(handleArea, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {60, 40});
        AddImage(*handle);
        slider->SetMaxValue(10);
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->OnValueChanged().AddListener([this](float v) { reported.push_back(v); });
    }
    void Pointer(InputEvent::Type type, float x) {
        Input::Queue({type, Key::Unknown, {x, 960}});
        Frames(1);
    }

    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    std::vector<float> reported;
};

TEST_F(SliderTest, PressingAndDraggingAlongTheTrackSetsTheValue) {
    struct Case {
        const char* name;
        Slider::Direction direction;
        bool wholeNumbers;
        float press, drag;  // pixels
        float afterPress, afterDrag;
    };
    const Case cases[] = {
        {"left to right", Slider::Direction::LeftToRight, false, 340, 740, 2.5f, 7.5f},
        {"past the end stays at the end", Slider::Direction::LeftToRight, false, 540, 1070, 5, 10},
        {"right to left", Slider::Direction::RightToLeft, false, 340, 900, 7.5f, 0.5f},
        {"whole numbers", Slider::Direction::LeftToRight, true, 370, 790, 3, 8},
    };
    for (const auto& c : cases) {
        slider->SetValueWithoutNotify(0);
        slider->SetDirection(c.direction);
        slider->SetWholeNumbers(c.wholeNumbers);
        reported.clear();
        Pointer(InputEvent::Type::PointerDown, c.press);
        EXPECT_FLOAT_EQ(slider->Value(), c.afterPress) << c.name;
        Pointer(InputEvent::Type::PointerMove, c.drag);
        EXPECT_FLOAT_EQ(slider->Value(), c.afterDrag) << c.name;
        Pointer(InputEvent::Type::PointerUp, c.drag);
        ASSERT_EQ(reported.size(), 2u) << c.name;
        EXPECT_FLOAT_EQ(reported[0], c.afterPress) << c.name;
        EXPECT_FLOAT_EQ(reported[1], c.afterDrag) << c.name;
        // The fill runs from the start to the value, the handle sits on it.
        const float t = slider->NormalizedValue();
        const bool reversed = c.direction == Slider::Direction::RightToLeft;
        EXPECT_FLOAT_EQ(reversed ? fill->AnchorMin().x : fill->AnchorMax().x, reversed ? 1 - t : t) << c.name;
        EXPECT_FLOAT_EQ(handle->AnchorMin().x, reversed ? 1 - t : t) << c.name;
        EXPECT_NEAR(handle->WorldCenter().x,
                    c.drag < 140   ? 140
                    : c.drag > 940 ? 940
                                   : 140 + 800 * (reversed ? 1 - t : t),
                    1e-3f)
            << c.name;
    }
}

// Pressing on the handle keeps the grip: the value does not jump, and moves as far as the finger does.
TEST_F(SliderTest, TheHandleKeepsItsGrip) {
    slider->SetValue(5);  // handle centre at 540 px
    reported.clear();
    Pointer(InputEvent::Type::PointerDown, 560);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    Pointer(InputEvent::Type::PointerMove, 640);
    EXPECT_FLOAT_EQ(slider->Value(), 6);
    Pointer(InputEvent::Type::PointerUp, 640);
    EXPECT_EQ(reported, std::vector<float>{6});
}

TEST_F(SliderTest, OnlyChangesAreReported) {
    slider->SetValue(3);
    slider->SetValue(3);
    slider->SetValueWithoutNotify(4);
    slider->SetValue(12);    // clamped to 10
    slider->SetMaxValue(8);  // the value follows the new end
    slider->SetMinValue(9);  // pulls the maximum along
    EXPECT_EQ(slider->MaxValue(), 9);
    slider->SetInteractable(false);
    Pointer(InputEvent::Type::PointerDown, 200);
    Pointer(InputEvent::Type::PointerUp, 200);
    EXPECT_EQ(reported, (std::vector<float>{3, 10, 8, 9}));
}

}  // namespace
}  // namespace ck
