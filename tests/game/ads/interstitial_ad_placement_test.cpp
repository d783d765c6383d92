// The interstitial's rules: the start-up cool-down, the minimum level, a failed one retried at the next
// transition, and a watched rewarded ad pushing the cool-down out.
#include "game/ads/interstitial_ad_placement.h"

#include "tests/game/ui/screen_fixture.h"

namespace ck {
namespace {

// Steps a placement through its cool-down, raises level transitions and finished ads by hand, and
// watches the ad requests and the timer that result. The listener set up here both counts requests
// and checks the fields of each one. A request needs two things at once, a timer that has run out
// and a high enough level index, so the tests vary one while the other is met.
class InterstitialAdPlacementTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        subscriptions += AdRequested::AddListener(this, [this](const AdRequested& e) {
            EXPECT_EQ(e.AdType, AdType::Interstitial);
            EXPECT_EQ(e.SourceId, "LevelTransition");
            EXPECT_FALSE(e.IgnoreNoAds);
            ++requests;
        });
        // Made after the listener is in place, so no request of the placement can be missed.
        placement = &Make<InterstitialAdPlacement>(runtime.ActiveScene().CreateGameObject("Placement"));
    }
    void TearDown() override {
        subscriptions.Release();
        ScreenTest::TearDown();
    }
    // Rounds to the nearest whole number of frames: at 1/60 s a frame, 29 s is 1740 steps. Zero or
    // less runs none.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / runtime.GetOptions().frameTime + 0.5f); i < n; ++i)
            runtime.Step();
    }
    void AtLevel(int index) { GameState::Default().Get<LevelIndexSavable>()->SetValue(index); }

    InterstitialAdPlacement* placement = nullptr;
    int requests = 0;
    Subscriptions subscriptions;
};

TEST_F(InterstitialAdPlacementTest, NoneInTheFirstThirtySecondsNorBeforeLevelFour) {
    AtLevel(10);
    // One second short of the 30 s start-up wait; the 2 s below carry the total to 31.
    Seconds(29.0f);
    LevelTransitionFinished().Invoke();
    EXPECT_EQ(requests, 0);
    Seconds(2.0f);
    LevelTransitionFinished().Invoke();
    EXPECT_EQ(requests, 1);
    // The request itself already restarts the timer at 60, before any outcome is reported.
    EXPECT_FLOAT_EQ(placement->Timer(), 60.0f);

    // The 500 s outlast the 60 s cool-down many times over, so only the level can hold this
    // request back.
    AtLevel(3);
    Seconds(500.0f);
    LevelTransitionFinished().Invoke();
    EXPECT_EQ(requests, 1) << "level index 3, however long ago";
}

TEST_F(InterstitialAdPlacementTest, OutcomesMoveTheCoolDown) {
    struct Case {
        const char* name;
        float timer;
        AdType type;
        AdResult result;
        float expected;
    };
    // A watched rewarded ad raises the timer to at least 20 and never shortens it: 5 becomes 20,
    // while 45 stays 45. A skipped one leaves it alone.
    const Case cases[] = {
        {"watched interstitial: a full cool-down from its end", 10, AdType::Interstitial, AdResult::Watched,
         60},
        {"failed interstitial: the next transition tries again", 40, AdType::Interstitial, AdResult::NotReady,
         0},
        {"watched rewarded 5 s before the end", 5, AdType::Rewarded, AdResult::Watched, 20},
        {"watched rewarded with more than 20 s left", 45, AdType::Rewarded, AdResult::Watched, 45},
        {"skipped rewarded", 5, AdType::Rewarded, AdResult::Skipped, 5},
    };
    // All cases share one placement, so each first resets the timer instead of relying on what the
    // last one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A watched interstitial brings the timer to 60; the clock then brings it down to the case's.
        AdFinished(AdType::Interstitial, AdResult::Watched, "Other").Invoke();
        // For the first case this runs 60 - 10 = 50 s. Whole frames rarely hit the target exactly,
        // hence the tolerance below.
        Seconds(placement->Timer() - c.timer);
        ASSERT_NEAR(placement->Timer(), c.timer, 0.02f);
        AdFinished(c.type, c.result, "Anyone").Invoke();
        EXPECT_NEAR(placement->Timer(), c.expected, 0.02f);
    }
}

TEST_F(InterstitialAdPlacementTest, TheCoolDownRunsInRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    // Scaled time stands still for these 31 s, so the request below can only come if the timer
    // counts unscaled time.
    Seconds(31.0f);
    Time::SetTimeScale(1.0f);
    AtLevel(4);
    LevelTransitionFinished().Invoke();
    EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace ck
