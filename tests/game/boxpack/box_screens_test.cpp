// The box game's screens as box.json names them: its own home screen and HUD beside the shared ones,
// built from their layouts, with the bonus bar on the box.
#include "game/boxpack/box_screens.h"

#include "engine/ui/ui.h"
#include "game/boxpack/box_level_start.h"
#include "game/boxpack/progress_bar_merge_pack.h"
#include "game/ui/home_panel.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_summary_panel.h"
#include "game/ui/level_transition_panel.h"
#include "game/ui/policy_panel.h"
#include "game/ui/rate_panel.h"
#include "game/ui/settings_panel.h"
#include "tests/game/boxpack/box_fixture.h"

namespace ck {
namespace {

class BoxScreensTest : public testing::BoxFixture {};

TEST_F(BoxScreensTest, TheNamedLayoutsAreBuiltAndTheBonusBarDrivesTheBox) {
    Build([this](Scene& scene) { BuildBoxScreens(scene, settings, true); });
    Scene& s = scene();
    auto* start = s.FindObjectOfType<BoxLevelStart>(true);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->home.Get(), s.FindObjectOfType<HomePanel>(true));
    EXPECT_TRUE(start->home && start->home->playButton);
    EXPECT_NE(s.FindObjectOfType<LevelPanel>(true), nullptr);
    EXPECT_NE(s.FindObjectOfType<SettingsPanel>(true), nullptr);
    EXPECT_NE(s.FindObjectOfType<PolicyPanel>(true), nullptr);
    EXPECT_NE(s.FindObjectOfType<RatePanel>(true), nullptr);
    EXPECT_NE(s.FindObjectOfType<LevelTransitionPanel>(true), nullptr);
    auto* summary = s.FindObjectOfType<LevelSummaryPanel>(true);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->multiplyCurrencyButton && summary->declineCurrencyButton);
    EXPECT_FLOAT_EQ(summary->scoreToCurrencyMultiplier, settings.screens.scoreToCurrencyMultiplier);

    // The bar has box.json's numbers, a track as wide as its full fill, and is the box's.
    ProgressBarMergePack* bar = box->progressBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->max, settings.barMax);
    EXPECT_EQ(bar->bonusPctThreshold, settings.bonusPctThreshold);
    const RectTransform* track = bar->GetGameObject().GetComponent<RectTransform>();
    ASSERT_TRUE(track && bar->bar);
    EXPECT_FLOAT_EQ(track->SizeDelta().x, static_cast<float>(settings.barMax));
    EXPECT_EQ(bar->bar->GetTransform().Parent(), &track->GetTransform());

    // Half full shows half the track; a full bar turns on the box's bonus mode and its highlight.
    bar->value = static_cast<float>(settings.bonusPctThreshold) / 2.0f;
    bar->decreasePerSecond = 0.0f;
    Frames(1);
    EXPECT_NEAR(bar->bar->SizeDelta().x, static_cast<float>(settings.barMax) / 2.0f, 1e-3f);
    bar->value = static_cast<float>(settings.bonusPctThreshold);
    bar->StepUp();
    EXPECT_TRUE(bar->BonusModeOn());
    GameController* controller = box->gameController.Get();
    ASSERT_TRUE(controller && controller->bonusHighlight);
    EXPECT_TRUE(controller->bonusHighlight->ActiveSelf());
}

}  // namespace
}  // namespace ck
