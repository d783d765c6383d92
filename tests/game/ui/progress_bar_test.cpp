// Progress bars: the slide, the truncated percentage, when OnAnimationFinished reports, the bar's
// counter, and the level-progress bar and HUD screen on the level's events.
#include "game/ui/progress_bar.h"

#include <functional>
#include <string>

#include "game/ui/counter.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_progress_bar.h"
#include "tests/game/ui/screen_fixture.h"

namespace ck {
namespace {

// Checks how a bar's slider, percentage label and optional counter follow Initialize and Set, with
// stepped frames as the clock. ReportingBar counts the end callback, which lets a test tell a
// report made inside a call from one made frames later. MakeBar leaves the parts of the newest bar
// in the fixture's fields, and the tests read the results from there. The level bar and the HUD
// are driven by raised events instead of direct calls.
class ReportingBar : public ProgressBar {
public:
    int reports = 0;

protected:
    void OnAnimationFinished() override { ++reports; }
};

class ProgressBarTest : public testing::ScreenTest {
protected:
    template <class B>
    B& MakeBar(float maxValue, bool withCounter = false) {
        GameObject& object = runtime.ActiveScene().CreateGameObject("Bar");
        slider = &object.AddComponent<Slider>();
        slider->SetMaxValue(maxValue);
        percent = &MakeText(object, "unused");
        if (withCounter) {
            GameObject& counterObject = runtime.ActiveScene().CreateGameObject("BarCounter");
            // No field of the bar is set to the counter; this parent link is the only tie made
            // between them here.
            counterObject.GetTransform().SetParent(&object.GetTransform());
            MakeText(counterObject, "CurrencyFormat");
            counter = &Make<Counter>(counterObject);
        }
        return Make<B>(object, [&](B& bar) { bar.labelCompleted = percent; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step();
    }

    Slider* slider = nullptr;
    UiText* percent = nullptr;
    Counter* counter = nullptr;
};

TEST_F(ProgressBarTest, PercentIsTruncatedNotRounded) {
    struct Case {
        float value, maxValue;
        int percent;
    };
    // 0.29f and 0.57f are stored slightly below their decimal values, so truncating an exact
    // product would give 28 and 56; the expected 29 and 57 pin down the float result. A maximum of
    // 0 must give 0 percent, not a division by zero.
    const Case cases[] = {
        {0.999f, 1, 99}, {0.29f, 1, 29}, {29.0f / 100.0f, 1, 29}, {0.57f, 1, 57}, {1, 1, 100},
        {0, 1, 0},       {0.5f, 2, 25},  {150, 200, 75},          {0.3f, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressBar::CompletedPercent(c.value, c.maxValue), c.percent)
            << c.value << " of " << c.maxValue;

    ReportingBar& bar = MakeBar<ReportingBar>(1);
    bar.Initialize(0.999f);
    EXPECT_EQ(percent->Text(), "99%");
    // Truncation concerns the label only: the slider keeps the full 0.999.
    EXPECT_FLOAT_EQ(slider->Value(), 0.999f);
}

TEST_F(ProgressBarTest, SetSlidesWithEaseOutQuadThenReportsOnce) {
    ReportingBar& bar = MakeBar<ReportingBar>(1);
    bar.Initialize(0.0f);
    bar.Set(1.0f);
    Frames(5);  // 0.25 s of 0.5 s: f(0.5) = 0.75
    EXPECT_NEAR(bar.AnimatedValue(), 0.75f, 1e-4f);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    EXPECT_EQ(percent->Text(), "75%");
    EXPECT_EQ(bar.reports, 0);
    Frames(5);
    EXPECT_FLOAT_EQ(bar.AnimatedValue(), 1.0f);
    EXPECT_EQ(percent->Text(), "100%");
    EXPECT_EQ(bar.reports, 1);
    // Runs well past the end of the slide to show that the report is not repeated.
    Frames(10);
    EXPECT_EQ(bar.reports, 1);
}

// Every Set reports, at once or at the end of its slide; a slide cut short by a Set does not, one
// completed by Initialize does.
TEST_F(ProgressBarTest, OnAnimationFinishedFollowsEverySetThatIsNotCutShort) {
    struct Case {
        const char* what;
        std::function<void(ReportingBar&)> act;
        // Both counts are running totals: 1, 1 means the only report came during act, 0, 1 that it
        // came in the frames afterwards.
        int reportsAtOnce, reportsAtEnd;
        float endValue;
    };
    const Case cases[] = {
        {"set to the value headed for", [](ReportingBar& b) { b.Set(0.0f); }, 1, 1, 0.0f},
        {"set while inactive",
         [](ReportingBar& b) {
             b.GetGameObject().SetActive(false);
             // With the object inactive there is no slide to wait for, so the value and the report
             // come within the call.
             b.Set(0.6f);
         },
         1, 1, 0.6f},
        {"set cut short by a set",
         [this](ReportingBar& b) {
             b.Set(0.4f);
             Frames(2);
             // Two frames are 0.1 s of the 0.5 s slide, so the first one is still running. It is
             // dropped without a report, and only the slide to 0.8 reports.
             b.Set(0.8f);
         },
         0, 1, 0.8f},
        {"set completed by initialize",
         [this](ReportingBar& b) {
             b.Set(0.4f);
             Frames(2);
             // The one report belongs to the slide to 0.4 that this call completes; Initialize
             // adds none for its own 0.2.
             b.Initialize(0.2f);
         },
         1, 1, 0.2f},
        {"set to the target of a running slide",
         [this](ReportingBar& b) {
             b.Set(0.4f);
             Frames(2);
             // Both Sets have reported by the time this returns, hence 2 at once and nothing more
             // later.
             b.Set(0.4f);
         },
         2, 2, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportingBar& bar = MakeBar<ReportingBar>(1);
        bar.Initialize(0.0f);
        c.act(bar);
        EXPECT_EQ(bar.reports, c.reportsAtOnce);
        // Twelve frames are 0.6 s, enough to outlast a 0.5 s slide started at the end of act.
        Frames(12);
        EXPECT_EQ(bar.reports, c.reportsAtEnd);
        EXPECT_NEAR(bar.AnimatedValue(), c.endValue, 1e-5f);
        runtime.ActiveScene().Destroy(bar.GetGameObject());
        runtime.Step();
    }
}

TEST_F(ProgressBarTest, TheBarsCounterFollowsTheTruncatedValue) {
    ReportingBar& bar = MakeBar<ReportingBar>(100, true);
    bar.Initialize(12.9f);
    EXPECT_EQ(counter->CurrentValue(), 12);
    EXPECT_EQ(counter->AnimatedValue(), 12);
    bar.Set(47.6f);
    // The counter gets its new target, 47.6 cut to 47, as soon as Set is called; its animated
    // value is checked only after the slide has had time to end.
    EXPECT_EQ(counter->CurrentValue(), 47);
    Frames(12);
    EXPECT_EQ(counter->AnimatedValue(), 47);
    EXPECT_EQ(percent->Text(), "47%");
}

TEST_F(ProgressBarTest, LevelProgressBarFillsByTotalOverRequiredAndEmptiesAtLevelStart) {
    LevelProgressBar& bar = MakeBar<LevelProgressBar>(1);
    bar.requiredProgress = 80;
    // The fill is the total over the required amount, 60 / 80 = 0.75; the 20 just added would give
    // 0.25.
    LevelProgressAdded(20, 60, 80).Invoke();
    EXPECT_FLOAT_EQ(bar.CurrentValue(), 0.75f);
    Frames(12);
    EXPECT_FLOAT_EQ(bar.AnimatedValue(), 0.75f);
    EXPECT_EQ(percent->Text(), "75%");
    LevelStarted(1, false).Invoke();
    // No frame has run since the event, so the bar empties at once instead of sliding back.
    EXPECT_FLOAT_EQ(bar.AnimatedValue(), 0.0f);
    EXPECT_EQ(percent->Text(), "0%");
}

TEST_F(ProgressBarTest, LevelPanelShowsWithTheLevelAndHidesWhenItEndsOrIsComplete) {
    LevelPanel& hud = MakePanel<LevelPanel>("Hud");
    // The panel's first hide needs a step before the content counts as hidden.
    runtime.Step();
    ASSERT_TRUE(IsHidden(hud));
    struct Step {
        std::function<void()> raise;
        bool shown;
    };
    // The steps build on each other: each one that hides the HUD follows one that left it shown,
    // so the hide is a real change. A total of 79.99 out of 80 keeps it visible, while reaching 80
    // hides it before any LevelFinished.
    const Step steps[] = {
        {[] { LevelStarted(0, false).Invoke(); }, true},
        {[] { LevelProgressAdded(1, 79.99f, 80).Invoke(); }, true},
        {[] { LevelProgressAdded(0.01f, 80, 80).Invoke(); }, false},
        {[] { ReviveUsed().Invoke(); }, true},
        {[] { LevelFinished(0, LevelResult::Failed, 0, 0, 0).Invoke(); }, false},
        {[] { LevelStarted(1, true).Invoke(); }, true},
        {[] { LevelFinished(1, LevelResult::Completed, 0, 0, 0).Invoke(); }, false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].raise();
        Settle();
        EXPECT_EQ(IsShown(hud), steps[i].shown);
        // Both states are checked because a panel in mid-animation is neither shown nor hidden.
        EXPECT_EQ(IsHidden(hud), !steps[i].shown);
    }
}

}  // namespace
}  // namespace ck
