// The level summary: the arithmetic of a summary (currency, reward progress at the advanced level index,
// the cap at 100, the ad that pays twice), where it moves on to, the timeline of its buttons, failed and
// foreign ads, results that come after it moved on, and the runner's variant that restarts directly.
#include "game/ui/level_summary_panel.h"

#include <string>
#include <vector>

#include "game/runner/level_summary_panel_rush.h"
#include "game/ui/counter.h"
#include "game/ui/ui_animation.h"
#include "tests/game/ui/level_end_fixture.h"

namespace ck {
namespace {

class CountingAnimation : public UIAnimation {
public:
    void Play() override {
        ++plays;
        UIAnimation::Play();
    }
    int plays = 0;
};

class LevelSummaryTest : public testing::LevelEndTest {
protected:
    // A summary on the screen scene with every scene-provided part; the curve is reward progress per
    // score point by level index.
    template <class P = LevelSummaryPanel>
    P& MakeSummary(Curve curve) {
        Scene& scene = runtime.ActiveScene();
        GameObject& multiply = scene.CreateGameObject("Multiply");
        multiplyGroup = &multiply.AddComponent<CanvasGroup>();
        multiplyButton = &multiply.AddComponent<Button>();
        GameObject& decline = scene.CreateGameObject("Decline");
        declineGroup = &decline.AddComponent<CanvasGroup>();
        declineButton = &decline.AddComponent<Button>();
        GameObject& counterObject = scene.CreateGameObject("Currency");
        MakeText(counterObject, "ScoreFormat");
        counter = &Make<Counter>(counterObject);
        animation = &Make<CountingAnimation>(scene.CreateGameObject("CurrencyAnimation"));
        label = &scene.CreateGameObject("ButtonText").AddComponent<UiText>();
        P& panel = MakePanel<P>("Summary", [&](P& p) {
            p.multiplyCurrencyButtonGroup = multiplyGroup;
            p.multiplyCurrencyButton = multiplyButton;
            p.declineCurrencyButtonGroup = declineGroup;
            p.declineCurrencyButton = declineButton;
            p.scoreToRewardProgressMultiplierCurve = std::move(curve);
            p.currencyCounter = counter;
            p.currencyAnimation = animation;
            p.buttonText = label;
        });
        for (GameObject* child : {&multiply, &decline, &counterObject})
            child->GetTransform().SetParent(&panel.content->GetTransform());
        Settle();
        return panel;
    }

    static void Stored(int levelIndex, int currency, int rewardProgress) {
        GameState::Default().Get<LevelIndexSavable>()->SetValue(levelIndex);
        GameState::Default().Get<CurrencySavable>()->SetValue(currency);
        GameState::Default().Get<RewardProgressSavable>()->SetValue(rewardProgress);
    }
    static int Currency() { return GameState::Default().Get<CurrencySavable>()->Value(); }
    static int RewardProgress() { return GameState::Default().Get<RewardProgressSavable>()->Value(); }
    static int LevelIndex() { return GameState::Default().Get<LevelIndexSavable>()->Value(); }

    static bool Accepts(const CanvasGroup& group) { return group.Interactable() && group.BlocksRaycasts(); }
    bool MultiplyShown() const {
        return Accepts(*multiplyGroup) && multiplyGroup->GetTransform().LocalScale().x == 1.0f;
    }
    bool DeclineShown() const { return Accepts(*declineGroup) && declineGroup->Alpha() == 1.0f; }
    bool ButtonsHidden() const {
        return !Accepts(*multiplyGroup) && multiplyGroup->GetTransform().LocalScale().x == 0.0f &&
               !Accepts(*declineGroup) && declineGroup->Alpha() == 0.0f;
    }

    // A completed level with this index, then the whole timeline (show, conversion, both buttons).
    void CompleteAndWait(int levelIndex) {
        LevelFinished(levelIndex, LevelResult::Completed, 0, 0, 0).Invoke();
        Frames(100);
    }

    CanvasGroup* multiplyGroup = nullptr;
    Button* multiplyButton = nullptr;
    CanvasGroup* declineGroup = nullptr;
    Button* declineButton = nullptr;
    Counter* counter = nullptr;
    CountingAnimation* animation = nullptr;
    UiText* label = nullptr;
};

// Level index 3 finishes; the summary advances it to 4 and reads the curve there: 0.5 (at index 3 it would
// read 0.375).
TEST_F(LevelSummaryTest, ConvertsTheScoreAndMovesOnByRewardProgress) {
    struct Case {
        const char* what;
        int score;
        int progressBefore;
        bool watchAd;
        int currencyAfter;  // from 1000
        int progressAfter;
        const char* text;
        const char* movedOnWith;
    };
    const Case cases[] = {
        {"95 points: 9 currency, 47 progress", 95, 0, false, 1009, 47, "Next Level", "LevelSummaryFinished"},
        {"the ad pays the 9 twice", 95, 0, true, 1018, 47, "Next Level", "LevelSummaryFinished"},
        {"90 + 50 is capped at 100", 100, 90, false, 1010, 100, "Open Reward", "RewardPanelRequested"},
        {"capped, with the ad", 100, 90, true, 1020, 100, "Open Reward", "RewardPanelRequested"},
        {"99 + 0 stays below", 0, 99, false, 1000, 99, "Next Level", "LevelSummaryFinished"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stored(3, 1000, c.progressBefore);
        ScoreAdded(c.score, c.score, glm::vec3(0.0f)).Invoke();
        LevelSummaryPanel& summary = MakeSummary(Curve::Linear(0.0f, 0.0f, 4.0f, 0.5f));
        ClearRecords();

        LevelFinished(3, LevelResult::Completed, 0, 0, 0).Invoke();
        EXPECT_EQ(paused, std::vector<bool>{true});
        EXPECT_EQ(Only({"PauseToggled", "LevelSummaryStarted", "VibrationRequested"}),
                  (std::vector<std::string>{"PauseToggled", "LevelSummaryStarted", "VibrationRequested"}));
        EXPECT_EQ(haptics, std::vector<VibrationType>{VibrationType::Success});
        EXPECT_EQ(counter->CurrentValue(), summary.EarnedCurrency());
        EXPECT_TRUE(ButtonsHidden());
        Frames(100);
        EXPECT_TRUE(IsShown(summary));
        EXPECT_EQ(LevelIndex(), 4);
        EXPECT_EQ(adLures, std::vector<std::string>{"MultiplyCurrency"});
        EXPECT_EQ(Currency(), 1000 + summary.EarnedCurrency());
        EXPECT_EQ(RewardProgress(), c.progressAfter);
        EXPECT_EQ(label->Text(), c.text);
        EXPECT_EQ(animation->plays, 1);
        EXPECT_TRUE(MultiplyShown());
        EXPECT_TRUE(DeclineShown());

        if (c.watchAd) {
            multiplyButton->OnClick().Invoke();
            EXPECT_TRUE(ButtonsHidden());
            EXPECT_EQ(adRequests, std::vector<std::string>{"MultiplyCurrency"});
            AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
            Frames(2);
            EXPECT_EQ(animation->plays, 2);
            EXPECT_EQ(Count(c.movedOnWith), 0u) << "moves on only after the pause";
            Frames(30);
        } else {
            declineButton->OnClick().Invoke();
            EXPECT_TRUE(ButtonsHidden());
            EXPECT_TRUE(adRequests.empty());
            runtime.Step();
            // A summary that opens the reward screen leaves without a hide animation.
            EXPECT_EQ(IsHidden(summary), c.progressAfter == 100);
            Settle();
        }
        EXPECT_EQ(Currency(), c.currencyAfter);
        EXPECT_EQ(counter->CurrentValue(), summary.EarnedCurrency()) << "the counter keeps the single amount";
        EXPECT_EQ(RewardProgress(), c.progressAfter) << "progress is converted once";
        EXPECT_EQ(Count("LevelSummaryFinished") + Count("RewardPanelRequested"), 1u);
        EXPECT_EQ(Count(c.movedOnWith), 1u);
        EXPECT_TRUE(IsHidden(summary));
        runtime.ActiveScene().Destroy(summary.GetGameObject());
        runtime.Step();
    }
}

TEST_F(LevelSummaryTest, ScoreOf95Earns9) {
    ScoreAdded(95, 95, glm::vec3(0.0f)).Invoke();
    LevelSummaryPanel& summary = MakeSummary(Curve::Constant(0.0f));
    CompleteAndWait(0);
    EXPECT_EQ(summary.EarnedCurrency(), 9);
    EXPECT_EQ(counter->CurrentValue(), 9);
    EXPECT_EQ(RewardProgress(), 0) << "a curve value of 0 leaves the progress as it was";
}

// The last ScoreAdded of the process cannot be forgotten, so this runs in a process of its own (ctest
// starts one per test).
TEST_F(LevelSummaryTest, WithoutAnyScoreNothingIsEarnedButTheLevelStillAdvances) {
    if (ScoreAdded::Last()) GTEST_SKIP() << "a ScoreAdded was delivered earlier in this process";
    Stored(6, 50, 20);
    LevelSummaryPanel& summary = MakeSummary(Curve::Constant(1.0f));
    CompleteAndWait(6);
    EXPECT_EQ(summary.EarnedCurrency(), 0);
    EXPECT_EQ(Currency(), 50);
    EXPECT_EQ(RewardProgress(), 20);
    EXPECT_EQ(LevelIndex(), 7);
    EXPECT_TRUE(MultiplyShown());
    EXPECT_TRUE(DeclineShown());
}

// Frames of 0.05 s; the show ends in frame 5 and the summary's timeline counts from there.
TEST_F(LevelSummaryTest, ButtonsAppearOnTheTimeline) {
    Stored(0, 0, 0);
    ScoreAdded(40, 40, glm::vec3(0.0f)).Invoke();
    MakeSummary(Curve::Constant(0.0f));
    LevelFinished(0, LevelResult::Completed, 0, 0, 0).Invoke();
    struct Point {
        int frame;
        bool converted, multiplyTakesInput, declineTakesInput;
        const char* note;
    };
    const Point points[] = {
        {14, false, false, false, "0.45 s: waiting"},
        {16, true, false, false, "0.55 s: converted"},
        {40, true, false, false, "1.75 s: the multiply button grows"},
        {44, true, true, false, "1.95 s: it takes input"},
        {87, true, true, false, "4.1 s: the decline button fades in"},
        {91, true, true, true, "4.3 s: it takes input"},
    };
    int frame = 0;
    for (const Point& p : points) {
        Frames(p.frame - frame);
        frame = p.frame;
        SCOPED_TRACE(p.note);
        EXPECT_EQ(Currency(), p.converted ? 4 : 0);
        EXPECT_EQ(Accepts(*multiplyGroup), p.multiplyTakesInput);
        EXPECT_EQ(Accepts(*declineGroup), p.declineTakesInput);
        if (p.frame == 40) {
            EXPECT_GT(multiplyGroup->GetTransform().LocalScale().x, 1.0f) << "ease-out-back overshoots";
        }
        if (p.frame == 87) {
            EXPECT_GT(declineGroup->Alpha(), 0.0f);
            EXPECT_LT(declineGroup->Alpha(), 1.0f);
        }
    }
    EXPECT_EQ(multiplyGroup->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(declineGroup->Alpha(), 1.0f);
}

TEST_F(LevelSummaryTest, FailedExitedAndForeignAdsLeaveTheSummaryAlone) {
    Stored(2, 0, 0);
    ScoreAdded(95, 95, glm::vec3(0.0f)).Invoke();
    LevelSummaryPanel& summary = MakeSummary(Curve::Constant(0.0f));
    ClearRecords();
    for (LevelResult result : {LevelResult::Failed, LevelResult::Exited}) {
        LevelFinished(2, result, 0, 0, 0).Invoke();
        Settle();
        EXPECT_TRUE(IsHidden(summary)) << ToString(result);
    }
    EXPECT_TRUE(paused.empty());
    EXPECT_EQ(Count("LevelSummaryStarted"), 0u);

    CompleteAndWait(2);
    multiplyButton->OnClick().Invoke();
    AdFinished(AdType::Rewarded, AdResult::Watched, "Revive").Invoke();
    Frames(40);
    EXPECT_EQ(Currency(), 9);
    EXPECT_TRUE(ButtonsHidden()) << "another placement's ad changes nothing";
    EXPECT_TRUE(IsShown(summary));
    EXPECT_EQ(Count("LevelSummaryFinished"), 0u);
}

TEST_F(LevelSummaryTest, AnAdNotWatchedBringsBothButtonsBackAndPaysNothing) {
    ScoreAdded(95, 95, glm::vec3(0.0f)).Invoke();
    LevelSummaryPanel& summary = MakeSummary(Curve::Constant(0.0f));
    CompleteAndWait(0);
    for (AdResult result : {AdResult::NoConnection, AdResult::NotReady, AdResult::Skipped}) {
        SCOPED_TRACE(ToString(result));
        multiplyButton->OnClick().Invoke();
        ASSERT_TRUE(ButtonsHidden());
        AdFinished(AdType::Rewarded, result, "MultiplyCurrency").Invoke();
        EXPECT_TRUE(MultiplyShown());
        EXPECT_TRUE(DeclineShown());
        Frames(30);
        EXPECT_EQ(Currency(), 9);
        EXPECT_TRUE(IsShown(summary));
    }
    EXPECT_EQ(adRequests.size(), 3u);
    // The player may try again and this time watch it.
    multiplyButton->OnClick().Invoke();
    AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
    Frames(30);
    EXPECT_EQ(Currency(), 18);
    EXPECT_EQ(Count("LevelSummaryFinished"), 1u);
}

// The decline button appears while an ad is pending; a result that arrives after the player declined, or
// a second report of the same ad, neither pays again nor moves on a second time.
TEST_F(LevelSummaryTest, ResultsAfterMovingOnOrRepeatedAreIgnored) {
    ScoreAdded(95, 95, glm::vec3(0.0f)).Invoke();
    MakeSummary(Curve::Constant(0.0f));
    LevelFinished(0, LevelResult::Completed, 0, 0, 0).Invoke();
    Frames(44);
    multiplyButton->OnClick().Invoke();
    Frames(50);
    ASSERT_TRUE(DeclineShown()) << "the timeline went on while the ad was pending";
    declineButton->OnClick().Invoke();
    AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
    Frames(30);
    EXPECT_EQ(Currency(), 9);
    EXPECT_EQ(Count("LevelSummaryFinished"), 1u);

    // The next summary: the same ad reported twice pays once.
    LevelFinished(1, LevelResult::Completed, 0, 0, 0).Invoke();
    Frames(100);
    multiplyButton->OnClick().Invoke();
    AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
    AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
    Frames(30);
    EXPECT_EQ(Currency(), 9 + 18);
    EXPECT_EQ(Count("LevelSummaryFinished"), 2u);
}

// A rewarded ad reports its reward and then its close (Skipped): the close brings no buttons back, so
// no second ad can be asked for while the summary moves on.
TEST_F(LevelSummaryTest, TheCloseAfterTheRewardBringsNoButtonsBack) {
    Stored(0, 0, 0);
    ScoreAdded(95, 95, glm::vec3(0.0f)).Invoke();
    MakeSummary(Curve::Constant(0.0f));
    CompleteAndWait(0);
    multiplyButton->OnClick().Invoke();
    AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
    AdFinished(AdType::Rewarded, AdResult::Skipped, "MultiplyCurrency").Invoke();
    EXPECT_TRUE(ButtonsHidden());
    Frames(30);
    EXPECT_EQ(Currency(), 18);
    EXPECT_EQ(adRequests.size(), 1u);
    EXPECT_EQ(Count("LevelSummaryFinished"), 1u);
}

// A watched result that comes before the conversion (not through the button, which waits for it) pays
// the single amount, converts the reward progress and then pays the second amount.
TEST_F(LevelSummaryTest, AWatchedAdBeforeTheConversionStillConvertsFirst) {
    Stored(0, 0, 0);
    ScoreAdded(95, 95, glm::vec3(0.0f)).Invoke();
    MakeSummary(Curve::Constant(0.1f));
    LevelFinished(0, LevelResult::Completed, 0, 0, 0).Invoke();
    Frames(6);
    ASSERT_EQ(Currency(), 0);
    AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
    Frames(30);
    EXPECT_EQ(Currency(), 18);
    EXPECT_EQ(RewardProgress(), 9);
    EXPECT_EQ(label->Text(), "Next Level");
    EXPECT_EQ(Count("LevelSummaryFinished"), 1u);
}

// The runner's variant: either button continues at once, without an ad and without a hide animation.
TEST_F(LevelSummaryTest, RunnerVariantRestartsTheRunnerOrOpensTheReward) {
    struct Case {
        const char* what;
        bool multiply;  // which button
        int progressBefore;
        bool reward;
    };
    const Case cases[] = {
        {"next level, multiply button", true, 0, false},
        {"next level, decline button", false, 0, false},
        {"reward due", false, 95, true},
    };
    MakeGameManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stored(3, 0, c.progressBefore);
        ScoreAdded(95, 95, glm::vec3(0.0f)).Invoke();
        LevelSummaryPanelRush& summary = MakeSummary<LevelSummaryPanelRush>(Curve::Constant(0.1f));
        CompleteAndWait(3);
        ASSERT_TRUE(IsShown(summary));
        EXPECT_EQ(RewardProgress(), c.reward ? 100 : 9);
        ClearRecords();
        callsBefore = publisher->Calls().size();
        GameManager::gameOn = false;

        (c.multiply ? multiplyButton : declineButton)->OnClick().Invoke();
        EXPECT_TRUE(IsHidden(summary)) << "off at once";
        EXPECT_TRUE(adRequests.empty());
        EXPECT_EQ(Count("LevelSummaryFinished"), 0u);
        if (c.reward) {
            EXPECT_EQ(haptics, std::vector<VibrationType>{kRewardOpenHaptic});
            EXPECT_EQ(Count("RewardPanelRequested"), 1u);
            EXPECT_EQ(Count("LevelTransitionFinished"), 0u);
            EXPECT_FALSE(GameManager::gameOn);
        } else {
            EXPECT_EQ(haptics, std::vector<VibrationType>{kButtonHaptic});
            EXPECT_EQ(Count("RewardPanelRequested"), 0u);
            // The runner had restarted when the home screen was told to come back.
            EXPECT_EQ(restartsAtTransitionFinished, std::vector<std::size_t>{1});
            EXPECT_TRUE(GameManager::gameOn);
        }
        Frames(40);
        EXPECT_EQ(Currency(), 9) << "no second payment";
        runtime.ActiveScene().Destroy(summary.GetGameObject());
        runtime.Step();
    }
}

}  // namespace
}  // namespace ck
