// The safe area with a simulated notch, and the --safe-area values.
#include "engine/ui/screen.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace ck {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    // Screen size and insets are static state that outlives a test, so they are put back here;
    // gtest destroys the fixture even when an expectation fails.
    ~ScreenTest() override {
        Screen::ClearSafeAreaInsets();
        Input::SetScreenSize({1080, 1920});
    }
};

TEST_F(ScreenTest, SafeAreaIsTheScreenLessTheInsets) {
    struct Case {
        glm::ivec2 screen;
        SafeAreaInsets insets;
        Rect safe;
    };
    // Insets run top, bottom, left, right, and y counts up from the bottom. So {10, 20, 30, 40} on
    // 1080x1920 starts at x 30, y 20 and leaves 1080 - 30 - 40 = 1010 by 1920 - 10 - 20 = 1890.
    const Case cases[] = {
        {{1080, 2340}, {}, {0, 0, 1080, 2340}},
        {{1080, 2340}, {132, 0, 0, 0}, {0, 0, 1080, 2208}},
        {{1080, 2340}, {132, 68, 0, 0}, {0, 68, 1080, 2140}},
        {{1080, 1920}, {10, 20, 30, 40}, {30, 20, 1010, 1890}},
        {{100, 100}, {80, 80, 0, 0}, {0, 80, 100, 0}},  // more insets than screen: empty at the edge
    };
    for (const auto& c : cases) {
        Input::SetScreenSize(c.screen);
        Screen::SetSafeAreaInsets(c.insets);
        EXPECT_EQ(Screen::SafeArea(), c.safe) << c.screen.x << "x" << c.screen.y << " top " << c.insets.top;
    }
    Screen::ClearSafeAreaInsets();
    // The screen is still the last case's 100x100. The extra parentheses keep the macro from
    // splitting the braces at their commas.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 100, 100}));
}

TEST_F(ScreenTest, SafeAreaFlagValues) {
    struct Case {
        const char* text;
        bool ok;
        SafeAreaInsets insets;
    };
    // One value sets the top, two add the bottom, four set every side; three are refused.
    const Case cases[] = {
        {"132", true, {132, 0, 0, 0}},
        {"132,68", true, {132, 68, 0, 0}},
        {"1,2,3,4", true, {1, 2, 3, 4}},
        {"0", true, {}},
        {"", false, {}},
        {"1,2,3", false, {}},
        {"1,2,3,4,5", false, {}},
        {"-5", false, {}},
        {"12px", false, {}},
        {"1,,2", false, {}},
        {"1.5", false, {}},
    };
    for (const auto& c : cases) {
        auto parsed = Screen::ParseSafeAreaInsets(c.text);
        EXPECT_EQ(parsed.insets.has_value(), c.ok) << "'" << c.text << "'";
        if (c.ok && parsed.insets) {
            EXPECT_EQ(*parsed.insets, c.insets) << "'" << c.text << "'";
        }
        EXPECT_EQ(parsed.error.empty(), c.ok) << "'" << c.text << "': " << parsed.error;
    }
}

}  // namespace
}  // namespace ck
