// TouchInputManager: event order within a frame, the swipe distance and direction, the over-UI flags,
// real-time hold durations, and a press and release inside one frame.
#include "game/core/touch_input_manager.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/core/events.h"
#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

// The UI covers the left quarter of the screen.
class TestTouchInput : public TouchInputManager {
protected:
    bool IsOverUI(glm::vec2 position) const override { return position.x < 270; }
};

class TouchInputTest : public ::testing::Test {
protected:
    static constexpr float Frame = 0.05f;

    TouchInputTest() {
        runtime.RegisterScene(
            0, "touch", [](Scene& scene) { scene.CreateGameObject("Input").AddComponent<TestTouchInput>(); });
        runtime.LoadScene(0);
        Input::Install(runtime);
        Input::SetScreenSize({1080, 1920});
        Listen();
    }
    ~TouchInputTest() override {
        subscriptions.Release();
        Time::SetTimeScale(1);
        Input::Reset();
    }

    void Listen() {
        subscriptions += TapDetected::AddListener(
            this, [this](const TapDetected& e) { Log("Tap", e.Position, e.IsOverUI); });
        subscriptions += HoldStartDetected::AddListener(
            this, [this](const HoldStartDetected& e) { Log("HoldStart", e.Position, e.IsOverUI); });
        subscriptions += HoldEndDetected::AddListener(this, [this](const HoldEndDetected& e) {
            Log("HoldEnd", e.Position, e.IsOverUI);
            durations.push_back(e.Duration);
        });
        subscriptions += SwipeStartDetected::AddListener(
            this, [this](const SwipeStartDetected& e) { Log("SwipeStart", e.Position, e.IsOverUI); });
        subscriptions += SwipeEndDetected::AddListener(this, [this](const SwipeEndDetected& e) {
            Log(fmt::format("SwipeEnd {} from {},{}", ToString(e.Direction), e.StartPosition.x,
                            e.StartPosition.y),
                e.EndPosition, e.IsOverUI);
        });
    }
    void Log(const std::string& what, glm::vec2 p, bool overUI) {
        log.push_back(fmt::format("{} {},{}{}", what, p.x, p.y, overUI ? " ui" : ""));
    }

    void Down(glm::vec2 p) { Input::Queue({InputEvent::Type::PointerDown, Key::Unknown, p}); }
    void Move(glm::vec2 p) { Input::Queue({InputEvent::Type::PointerMove, Key::Unknown, p}); }
    void Up(glm::vec2 p) { Input::Queue({InputEvent::Type::PointerUp, Key::Unknown, p}); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Step();
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    Runtime runtime{[] {
        Runtime::Options o;
        o.frameTime = Frame;
        return o;
    }()};
    std::vector<std::string> log;
    std::vector<float> durations;
    Subscriptions subscriptions;
};

TEST_F(TouchInputTest, APressRaisesTapThenHoldStartThenSwipeStartInItsFrame) {
    Down({500, 600});
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Tap 500,600", "HoldStart 500,600", "SwipeStart 500,600"}));
    Step(3);
    EXPECT_TRUE(Take().empty());  // holding still raises nothing more

    Up({500, 600});
    Step();
    Down({100, 600});  // over the UI
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"HoldEnd 500,600", "Tap 100,600 ui", "HoldStart 100,600 ui",
                                                "SwipeStart 100,600 ui"}));
}

// On a 1080-pixel-wide screen a swipe needs more than 108 pixels; equal travel counts as vertical.
TEST_F(TouchInputTest, SwipeEndsBeyondATenthOfTheWidthWithItsDirection) {
    struct Case {
        glm::vec2 move;
        const char* expected;  // nullptr: no swipe end
    };
    const Case cases[] = {
        {{108, 0}, nullptr},   {{109, 0}, "Right"}, {{0, -109}, "Down"},    {{100, 100}, "Up"},
        {{101, 100}, "Right"}, {{-200, 0}, "Left"}, {{-100, -100}, "Down"}, {{100, -100}, "Down"},
    };
    const glm::vec2 start{500, 900};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("move {},{}", c.move.x, c.move.y));
        Down(start);
        Step();
        Take();
        const glm::vec2 end = start + c.move;
        Move(end);
        Step();
        std::vector<std::string> expected;
        if (c.expected)
            expected.push_back(fmt::format("SwipeEnd {} from 500,900 {},{}", c.expected, end.x, end.y));
        EXPECT_EQ(Take(), expected);
        if (c.expected) {
            // Moving on while still down does not end it a second time.
            Move(start + c.move * 3.0f);
            Step();
            EXPECT_TRUE(Take().empty());
        }
        Up(end);
        Step();
        Take();
    }
}

TEST_F(TouchInputTest, ShortMoveAndReleaseEndsTheHoldButNoSwipe) {
    Down({500, 900});
    Step();
    Move({560, 940});
    Step();
    Up({560, 940});
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Tap 500,900", "HoldStart 500,900", "SwipeStart 500,900",
                                                "HoldEnd 560,940"}));
    // The dropped swipe leaves nothing behind: the next press starts a new one from its own position.
    Down({700, 900});
    Step();
    Move({820, 900});
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Tap 700,900", "HoldStart 700,900", "SwipeStart 700,900",
                                                "SwipeEnd Right from 700,900 820,900"}));
}

// Over the UI when the start is, or else when the end is.
TEST_F(TouchInputTest, SwipeEndIsOverUIWhenEitherEndIs) {
    struct Case {
        glm::vec2 start, end;
        bool overUI;
    };
    const Case cases[] = {
        {{100, 900}, {400, 900}, true},
        {{400, 900}, {100, 900}, true},
        {{400, 900}, {700, 900}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} -> {}", c.start.x, c.end.x));
        Down(c.start);
        Step();
        Move(c.end);
        Step();
        Up(c.end);
        Step();
        const std::vector<std::string> entries = Take();
        ASSERT_EQ(entries.size(), 5u);
        EXPECT_EQ(entries[3].ends_with(" ui"), c.overUI) << entries[3];
    }
}

TEST_F(TouchInputTest, HoldDurationIsRealTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.0f, 0.25f, 3.0f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        durations.clear();
        Down({500, 900});
        Step();
        Step(29);
        Up({500, 900});
        Step();  // the 30th frame after the press: 1.5 s
        ASSERT_EQ(durations.size(), 1u);
        EXPECT_NEAR(durations[0], 1.5f, 1e-4f);
    }
}

// The input layer delivers a press and a release of one frame together; both are taken, in order.
TEST_F(TouchInputTest, PressAndReleaseInsideOneFrameAreBothTaken) {
    Down({500, 900});
    Up({500, 900});
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Tap 500,900", "HoldStart 500,900", "HoldEnd 500,900",
                                                "SwipeStart 500,900"}));
    EXPECT_EQ(durations, std::vector<float>{0.0f});

    // Nothing stays open: a later press and hold is timed from its own start.
    Step(4);
    Down({500, 900});
    Step();
    Step(9);
    Up({500, 900});
    Down({500, 900});  // released and pressed again in one frame
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Tap 500,900", "HoldStart 500,900", "SwipeStart 500,900",
                                                "Tap 500,900", "HoldEnd 500,900", "HoldStart 500,900",
                                                "SwipeStart 500,900"}));
    EXPECT_NEAR(durations.back(), 0.5f, 1e-4f);
    // The new hold and swipe are running: a long enough move ends the swipe from the new start.
    Move({300, 900});
    Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"SwipeEnd Left from 500,900 300,900"});
}

// Without an override the flag comes from the UI's ray cast: a button counts, empty canvas does not.
using TouchInputOverUITest = testing::UiTest;

TEST_F(TouchInputOverUITest, TapIsOverUIWhereTheUICatchesThePointer) {
    RectTransform& canvas = MakeCanvas();
    MakeButton(canvas, "Play", {0, 0}, {400, 200});
    S().CreateGameObject("Gestures").AddComponent<TouchInputManager>();
    std::vector<bool> overUI;
    Subscriptions listening;
    listening += TapDetected::AddListener(this, [&](const TapDetected& e) { overUI.push_back(e.IsOverUI); });
    for (glm::vec2 at : {Px({0, 0}), Px({0, 300})}) {
        input.Tap(at);
        Frames(2);
    }
    listening.Release();
    EXPECT_EQ(overUI, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace ck
