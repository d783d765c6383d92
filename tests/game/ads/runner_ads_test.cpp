// The runner played by the bot with each answer to the ad offers: the summary's coins are doubled and a
// failed level revived only when the ad was watched.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/runner/runner_session.h"
#include "game/ui/level_summary_panel.h"
#include "tests/game/ads/bot_ads_fixture.h"

namespace ck {
namespace {

// Each row pairs one scripted answer to the ad offers with the totals it should lead to. One
// session runs through the whole test: a level is played to completion and its coins checked, then
// a failed finish is raised by hand and the revive and ad events are counted. Because the session
// is never restarted, those counts cover both halves together.
struct Case {
    const char* name;
    BotAdChoice choice;
    int coinFactor;
    int revives;
    int adsShown;
};

class RunnerAdsTest : public testing::BotAdsFixture<Case, RunnerSession> {
protected:
    void UntilBackInTheRun() {
        // The step limit turns a screen that never closes into a failed test instead of an endless
        // loop.
        for (int i = 0; i < 3000 && session->BetweenLevels(); ++i)
            session->Step();
        ASSERT_FALSE(session->BetweenLevels()) << "the screens never restarted the runner";
    }
};

TEST_P(RunnerAdsTest, CoinsDoubledAndRevivesOnlyForAWatchedAd) {
    const Case& c = GetParam();
    Start();

    while (!session->JustFinished() && Time::FrameCount() < 5000)
        session->Step();
    ASSERT_TRUE(session->JustFinished());
    ASSERT_EQ(session->JustFinished()->result, LevelResult::Completed);
    UntilBackInTheRun();
    const auto* summary = session->GetRuntime().ActiveScene().FindObjectOfType<LevelSummaryPanel>(true);
    ASSERT_NE(summary, nullptr);
    ASSERT_GT(summary->EarnedCurrency(), 0);
    // The wallet is compared with this one level's earnings, so it has to start empty. Earnings of
    // 30 must leave 60 after a watched ad and 30 otherwise.
    EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), c.coinFactor * summary->EarnedCurrency());

    for (int i = 0; i < 120; ++i)
        session->Step();
    LevelFinished(GameState::Default().Get<LevelIndexSavable>()->Value(), LevelResult::Failed, 0, 0, 0)
        .Invoke();
    session->Step();
    UntilBackInTheRun();
    EXPECT_EQ(Count("ReviveUsed"), c.revives);
    EXPECT_EQ(Count("AdStarted"), c.adsShown);
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 1) << "a failed level is played again";
}

// Watching and skipping both start two ads, one offered for the coins and one for the revive, but
// a skipped ad earns neither. The last two answers start no ad at all.
INSTANTIATE_TEST_SUITE_P(Choices, RunnerAdsTest,
                         ::testing::Values(Case{"watch", BotAdChoice::Watch, 2, 1, 2},
                                           Case{"skip", BotAdChoice::Skip, 1, 0, 2},
                                           Case{"fail", BotAdChoice::Fail, 1, 0, 0},
                                           Case{"none", BotAdChoice::None, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ck
