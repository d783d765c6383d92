// Counters: the count and the pulse over time, the cases that show at once, a Set during a count, and
// the score, currency and combo widgets bound to their events and savables.
#include "game/ui/counter.h"

#include <vector>

#include "game/ui/combo_multiplier_counter.h"
#include "game/ui/currency_counter.h"
#include "game/ui/score_counter.h"
#include "tests/game/ui/screen_fixture.h"

namespace ck {
namespace {

class CounterTest : public testing::ScreenTest {
protected:
    template <class C = Counter>
    C& MakeCounter(const char* key = "ScoreFormat") {
        GameObject& object = runtime.ActiveScene().CreateGameObject("Counter");
        label = &MakeText(object, key);
        return Make<C>(object);
    }
    float LabelScale() const { return label->GetTransform().LocalScale().x; }

    UiText* label = nullptr;
};

// With the defaults: the number runs 100 -> 120 in 0.5 s (ease-out-quad, rounded), the label grows to
// 1.1 by 0.15 s (ease-out-cubic), stays there to the end of the count and is back to 1 at 0.65 s.
TEST_F(CounterTest, SetCountsAndPulsesOnTheDefaultTimeline) {
    Counter& counter = MakeCounter();
    counter.Initialize(100);
    EXPECT_EQ(label->Text(), "Score: 100");
    counter.Set(120);
    EXPECT_EQ(counter.CurrentValue(), 120);

    struct Point {
        int frame;  // of 0.05 s after the Set
        int shown;
        float scale;
    };
    const Point points[] = {
        {1, 104, 1.0704f},                   // 100 + 20 * f(0.1); 1 + 0.1 * (1 - (2/3)^3)
        {2, 107, 1.0963f},  {3, 110, 1.1f},  // top of the pulse at 0.15 s
        {5, 115, 1.1f},                      // f(0.5) = 0.75
        {9, 120, 1.1f},                      // 100 + 20 * 0.99 = 119.8
        {10, 120, 1.1f},                     // count done at 0.5 s; still big
        {11, 120, 1.0296f},                  // shrinking
        {13, 120, 1.0f},                     // back at 0.65 s
        {16, 120, 1.0f},
    };
    int frame = 0;
    for (const Point& p : points) {
        while (frame < p.frame) {
            runtime.Step();
            ++frame;
        }
        SCOPED_TRACE(p.frame);
        EXPECT_EQ(counter.AnimatedValue(), p.shown);
        EXPECT_EQ(label->Text(), "Score: " + std::to_string(p.shown));
        EXPECT_NEAR(LabelScale(), p.scale, 1e-3f);
    }
}

TEST_F(CounterTest, SetShowsAtOnceWhenNothingIsToAnimate) {
    struct Case {
        const char* what;
        bool active;
        int first, second;
    };
    const Case cases[] = {
        {"same value", true, 30, 30},
        {"inactive object", false, 30, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Counter& counter = MakeCounter();
        counter.Initialize(0);
        counter.Set(c.first);
        runtime.Step();  // a count toward `first` is running (active case)
        counter.GetGameObject().SetActive(c.active);
        counter.Set(c.second);
        EXPECT_EQ(counter.AnimatedValue(), c.second);
        EXPECT_EQ(label->Text(), "Score: " + std::to_string(c.second));
        for (int i = 0; i < 20; ++i)
            runtime.Step();
        EXPECT_EQ(counter.AnimatedValue(), c.second);
    }
}

// A second Set during a count runs from the number shown then, over a full animationDuration.
TEST_F(CounterTest, SetDuringACountStartsFromTheNumberShown) {
    Counter& counter = MakeCounter();
    counter.Initialize(100);
    counter.Set(120);
    for (int i = 0; i < 5; ++i)
        runtime.Step();
    ASSERT_EQ(counter.AnimatedValue(), 115);
    counter.Set(135);
    for (int i = 0; i < 5; ++i)
        runtime.Step();
    EXPECT_EQ(counter.AnimatedValue(), 130);  // 115 + 20 * 0.75
    EXPECT_NEAR(LabelScale(), 1.1f, 1e-3f);
    for (int i = 0; i < 5; ++i)
        runtime.Step();
    EXPECT_EQ(counter.AnimatedValue(), 135);
    EXPECT_EQ(counter.CurrentValue(), 135);
}

TEST_F(CounterTest, ScoreCounterCountsToTheTotalAndResetsAtLevelStart) {
    ScoreCounter& score = MakeCounter<ScoreCounter>();
    ScoreAdded(10, 40, glm::vec3(0)).Invoke();
    EXPECT_EQ(score.CurrentValue(), 40);
    for (int i = 0; i < 12; ++i)
        runtime.Step();
    EXPECT_EQ(label->Text(), "Score: 40");
    LevelStarted(2, false).Invoke();
    EXPECT_EQ(score.CurrentValue(), 0);
    EXPECT_EQ(label->Text(), "Score: 0");
}

TEST_F(CounterTest, CurrencyCounterFollowsOnlyTheCurrencySavable) {
    GameState::Default().Get<CurrencySavable>()->SetValue(250);
    CurrencyCounter& currency = MakeCounter<CurrencyCounter>("CurrencyFormat");
    EXPECT_EQ(currency.CurrentValue(), 250);
    EXPECT_EQ(currency.AnimatedValue(), 250);

    // Read first, so that the assignments announce themselves.
    events.clear();
    (void)GameState::Default().Get<RewardProgressSavable>()->Value();
    (void)GameState::Default().Get<LevelIndexSavable>()->Value();
    GameState::Default().Get<RewardProgressSavable>()->SetValue(60);
    GameState::Default().Get<LevelIndexSavable>()->SetValue(3);
    ASSERT_EQ(Count("SavableChanged"), 2u);
    EXPECT_EQ(currency.CurrentValue(), 250);

    GameState::Default().Get<CurrencySavable>()->SetValue(300);
    EXPECT_EQ(currency.CurrentValue(), 300);
    for (int i = 0; i < 12; ++i)
        runtime.Step();
    EXPECT_EQ(currency.AnimatedValue(), 300);
}

TEST_F(CounterTest, ComboIsVisibleExactlyAboveOneAndHiddenAtLevelStart) {
    GameObject& combo = runtime.ActiveScene().CreateGameObject("Combo");
    label = &MakeText(combo, "ComboFormat");
    Counter& counter = Make<Counter>(combo);
    Make<ComboMultiplierCounter>(combo);

    struct Step {
        int multiplier;  // 0: LevelStarted instead
        bool visible;
        int heading;
    };
    const Step steps[] = {{2, true, 2}, {1, false, 1}, {3, true, 3}, {0, false, 0}, {5, true, 5}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.multiplier);
        if (s.multiplier > 0)
            ComboMultiplierChanged(s.multiplier).Invoke();
        else
            LevelStarted(0, false).Invoke();
        EXPECT_EQ(combo.ActiveSelf(), s.visible);
        EXPECT_EQ(counter.CurrentValue(), s.heading);
        for (int i = 0; i < 12; ++i)
            runtime.Step();
        EXPECT_EQ(counter.AnimatedValue(), s.heading);
    }
}

}  // namespace
}  // namespace ck
