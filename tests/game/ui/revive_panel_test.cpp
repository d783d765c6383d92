// The revive offer: shown on every failed level, the rewarded ad watched or not, declining, results that
// come too late, and the runner's variant that restarts on either button.
#include "game/ui/revive_panel.h"

#include <string>
#include <vector>

#include "game/runner/revive_panel_rush.h"
#include "tests/game/ui/level_end_fixture.h"

namespace ck {
namespace {

// Ad results are raised by hand as AdFinished events, so each test chooses what the ad returned
// and when. Clicks and results are followed by checks before and after Settle, which separates
// what happens at once from what needs frames.
class RevivePanelTest : public testing::LevelEndTest {
protected:
    // P may be any panel type with these three fields, which lets the runner's variant share the
    // setup.
    template <class P = RevivePanel>
    P& MakeRevive() {
        Scene& scene = runtime.ActiveScene();
        GameObject& buttons = scene.CreateGameObject("Buttons");
        group = &buttons.AddComponent<CanvasGroup>();
        revive = &scene.CreateGameObject("Revive").AddComponent<Button>();
        decline = &scene.CreateGameObject("Decline").AddComponent<Button>();
        P& panel = MakePanel<P>("RevivePanel", [&](P& p) {
            p.reviveButton = revive;
            p.declineReviveButton = decline;
            p.buttonGroup = group;
        });
        // The content object exists only once MakePanel has run, so the buttons are attached
        // afterwards. Their own CanvasGroup lets them disappear while the panel around them stays
        // up.
        buttons.GetTransform().SetParent(&panel.content->GetTransform());
        Settle();
        return panel;
    }
    void Fail() {
        LevelFinished(4, LevelResult::Failed, 0, 0, 0).Invoke();
        Settle();
    }
    // This and ButtonsGone are not opposites: a half-faded group, at alpha 0.5 for example,
    // satisfies neither. Either one passing means the group has fully reached that state.
    bool ButtonsShown() const {
        return group->Alpha() == 1.0f && group->Interactable() && group->BlocksRaycasts();
    }
    bool ButtonsGone() const {
        return group->Alpha() == 0.0f && !group->Interactable() && !group->BlocksRaycasts();
    }

    CanvasGroup* group = nullptr;
    Button* revive = nullptr;
    Button* decline = nullptr;
};

TEST_F(RevivePanelTest, EveryFailedLevelPausesAndOffersTheRevive) {
    RevivePanel& panel = MakeRevive();
    for (LevelResult result : {LevelResult::Completed, LevelResult::Exited}) {
        LevelFinished(4, result, 0, 0, 0).Invoke();
        Settle();
        EXPECT_TRUE(IsHidden(panel)) << ToString(result);
    }
    EXPECT_TRUE(paused.empty());
    // The second round shows that a revive already used does not use up the offer for the next
    // failure.
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        ClearRecords();
        Fail();
        EXPECT_EQ(paused, std::vector<bool>{true});
        EXPECT_TRUE(IsShown(panel));
        EXPECT_TRUE(ButtonsShown());
        EXPECT_EQ(adLures, std::vector<std::string>{"Revive"});
        revive->OnClick().Invoke();
        // Without this result the panel would still be open from the first round, and the second
        // could not show that it opens again.
        AdFinished(AdType::Rewarded, AdResult::Watched, "Revive").Invoke();
        Settle();
    }
}

TEST_F(RevivePanelTest, AWatchedAdRevivesAndAnyOtherResultBringsTheButtonsBack) {
    RevivePanel& panel = MakeRevive();
    Fail();
    ClearRecords();
    for (AdResult result : {AdResult::NoConnection, AdResult::NotReady, AdResult::Skipped}) {
        SCOPED_TRACE(ToString(result));
        revive->OnClick().Invoke();
        EXPECT_TRUE(ButtonsGone());
        AdFinished(AdType::Rewarded, result, "Revive").Invoke();
        // Checked before Settle, so the buttons must return while the result is being handled.
        EXPECT_TRUE(ButtonsShown());
        Settle();
        EXPECT_TRUE(IsShown(panel));
    }
    revive->OnClick().Invoke();
    AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
    EXPECT_TRUE(ButtonsGone()) << "another placement's ad changes nothing";
    EXPECT_EQ(Count("ReviveUsed"), 0u);

    AdFinished(AdType::Rewarded, AdResult::Watched, "Revive").Invoke();
    // Three unsuccessful tries and the one that was watched make four requests; the other
    // placement's result added none.
    EXPECT_EQ(adRequests, std::vector<std::string>(4, "Revive"));
    // The expected order puts lifting the pause before the revive, so whoever handles ReviveUsed
    // finds the game already running.
    EXPECT_EQ(Only({"PauseToggled", "ReviveUsed"}), (std::vector<std::string>{"PauseToggled", "ReviveUsed"}));
    // The pause raised by Fail was cleared from the records, leaving just the release.
    EXPECT_EQ(paused, std::vector<bool>{false});
    Settle();
    EXPECT_TRUE(IsHidden(panel));
    EXPECT_EQ(Count("ReviveDeclined"), 0u);
}

// Declining ends the offer: an ad result that arrives afterwards (or a repeated one) revives nothing.
TEST_F(RevivePanelTest, DecliningEndsTheOfferForGood) {
    RevivePanel& panel = MakeRevive();
    Fail();
    revive->OnClick().Invoke();
    // A skipped ad brings the buttons back, which makes declining possible after an ad was
    // requested.
    AdFinished(AdType::Rewarded, AdResult::Skipped, "Revive").Invoke();
    ClearRecords();
    decline->OnClick().Invoke();
    EXPECT_EQ(Count("ReviveDeclined"), 1u);
    AdFinished(AdType::Rewarded, AdResult::Watched, "Revive").Invoke();
    Settle();
    EXPECT_TRUE(IsHidden(panel));
    EXPECT_EQ(Count("ReviveUsed"), 0u);
    // Neither declining nor the late result touches the pause.
    EXPECT_TRUE(paused.empty());

    Fail();
    revive->OnClick().Invoke();
    AdFinished(AdType::Rewarded, AdResult::Watched, "Revive").Invoke();
    AdFinished(AdType::Rewarded, AdResult::Watched, "Revive").Invoke();
    Settle();
    // Two watched results in a row give one revive. The count also covers the late result above,
    // since the records were not cleared in between.
    EXPECT_EQ(Count("ReviveUsed"), 1u);
}

TEST_F(RevivePanelTest, RunnerVariantRestartsTheLevelOnEitherButton) {
    MakeGameManager();
    RevivePanelRush& panel = MakeRevive<RevivePanelRush>();
    for (Button* button : {revive, decline}) {
        SCOPED_TRACE(button == revive ? "revive" : "decline");
        Fail();
        ASSERT_TRUE(IsShown(panel));
        ClearRecords();
        // Taken right before the click, so publisher calls made earlier are not counted as the
        // button's.
        callsBefore = publisher->Calls().size();
        // Set to false so that finding it true afterwards proves the click restarted play.
        GameManager::gameOn = false;
        button->OnClick().Invoke();
        EXPECT_TRUE(IsHidden(panel)) << "off at once, without a transition";
        EXPECT_EQ(restartsAtTransitionFinished, std::vector<std::size_t>{1});
        EXPECT_TRUE(GameManager::gameOn);
        EXPECT_EQ(haptics, std::vector<VibrationType>{kButtonHaptic});
        EXPECT_TRUE(adRequests.empty());
        Settle();
        // The counts are unsigned and cannot cancel out, so a sum of zero means that none of the
        // three events was raised.
        EXPECT_EQ(Count("ReviveUsed") + Count("ReviveDeclined") + Count("LevelTransitionStarted"), 0u);
    }
}

}  // namespace
}  // namespace ck
