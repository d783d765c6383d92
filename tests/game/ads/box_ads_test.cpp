// The box game played by the bot with each answer to the summary's multiply offer: the ad services the
// runner has answer it, and the coins are paid twice only for a watched ad.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/boxpack/box_session.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/ui/level_summary_panel.h"
#include "tests/game/ads/bot_ads_fixture.h"

namespace ck {
namespace {

struct Case {
    const char* name;
    BotAdChoice choice;
    int coinFactor;
    int adsShown;
};

class BoxAdsTest : public testing::BotAdsFixture<Case, BoxSession> {};

TEST_P(BoxAdsTest, TheSummaryPaysTwiceOnlyForAWatchedAd) {
    const Case& c = GetParam();
    Start();

    while (!session->JustFinished() && Time::FrameCount() < 20000)
        session->Step();
    ASSERT_TRUE(session->JustFinished()) << "the first level never ended";
    for (int i = 0; i < 6000 && session->BetweenLevels(); ++i)
        session->Step();
    ASSERT_FALSE(session->BetweenLevels()) << "the screens never started the next level";

    const auto* summary = session->GetRuntime().ActiveScene().FindObjectOfType<LevelSummaryPanel>(true);
    ASSERT_NE(summary, nullptr);
    ASSERT_GT(summary->EarnedCurrency(), 0);
    EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), c.coinFactor * summary->EarnedCurrency());
    EXPECT_EQ(Count("AdStarted"), c.adsShown);
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, BoxAdsTest,
                         ::testing::Values(Case{"watch", BotAdChoice::Watch, 2, 1},
                                           Case{"skip", BotAdChoice::Skip, 1, 1},
                                           Case{"fail", BotAdChoice::Fail, 1, 0},
                                           Case{"none", BotAdChoice::None, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ck
