// The runner's screens as a new player meets them, driven through the session with the bot pressing
// the on-screen buttons: the policy gate holds the crowd until accepted, the home screen then starts the
// level and the HUD counts, the lane buttons steer, settings pause the run and persist.
#include "game/runner/runner_screens.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs_store.h"
#include "engine/ui/ui.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/localization/localization_manager.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/main_character.h"
#include "game/runner/runner_session.h"

namespace ck {
namespace {

// Drives whole runner sessions against in-memory preferences and checks what a player could press,
// which events were delivered and what was saved. Each test prepares the saved state first, then
// starts the session and steps it frame by frame. Without the bot, the scripted finger taps
// elements by name; with it, the test steps until a state arrives or a frame limit passes, so a
// stalled game ends in a failed check instead of an endless loop.
class RunnerScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        ASSERT_TRUE(SetDeviceLanguageOverride("English"));
        LocalizationManager::Reset();
        // Keeps the type name of each processed event in order of delivery, which is what Count
        // searches.
        subscriptions += EventProcessed::AddListener(
            this, [this](const EventProcessed& e) { events.emplace_back(e.InnerEvent->TypeName()); });
    }
    void TearDown() override {
        // The listener goes before the session does, so nothing sent while the session is torn
        // down reaches the list.
        subscriptions.Release();
        session.reset();
        LocalizationManager::Reset();
        ASSERT_TRUE(SetDeviceLanguageOverride(""));
    }

    // With the bot, or with only this test's finger at the screen.
    void Start(bool bot) {
        RunnerSession::Options options;
        options.bot = bot;
        session = std::make_unique<RunnerSession>(options);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            session->Step();
    }
    Scene& SceneNow() { return session->GetRuntime().ActiveScene(); }
    bool Tappable(std::string_view name) {
        GameObject* element = UiLocator::Find(SceneNow(), name);
        // An element that is absent from the scene counts as not tappable, so the same check
        // serves for screens that are gone and screens that are covered.
        return element && UiLocator::IsTappable(*element);
    }
    // Taps an element through scripted input, as a finger would, and lets the tap land.
    void Tap(std::string_view name) {
        // A failed ASSERT leaves only this helper; the calling test carries on to its own checks.
        ASSERT_TRUE(UiLocator::Tap(finger, SceneNow(), name)) << name;
        Step(3);
    }
    std::size_t Count(const std::string& type) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), type));
    }

    std::unique_ptr<RunnerSession> session;
    std::vector<std::string> events;
    ScriptedInput finger;
    Subscriptions subscriptions;
};

TEST_F(RunnerScreensTest, PolicyGateHoldsTheCrowdUntilAcceptedThenTheLevelStarts) {
    Start(false);
    Step(60);
    EXPECT_TRUE(Tappable(RunnerScreenNames::PolicyAccept));
    EXPECT_FALSE(HomePanelRush::isShown);
    EXPECT_EQ(Count("LevelStartRequested"), 0u);
    // Read after 60 frames and compared after 30 more, so any creep of the crowd behind the gate
    // would show.
    const float z = MainCharacter::Instance->HeadPos().z;
    Step(30);
    EXPECT_FLOAT_EQ(MainCharacter::Instance->HeadPos().z, z) << "the crowd stands behind the gate";

    Tap(RunnerScreenNames::PolicyAccept);
    Step(30);
    EXPECT_TRUE(GameState::Default().Get<PolicyAcceptedSavable>()->Value());
    EXPECT_EQ(Count("PolicyAccepted"), 1u);
    EXPECT_TRUE(HomePanelRush::isShown);
    EXPECT_EQ(Count("LevelStartRequested"), 1u);
    EXPECT_EQ(Count("LevelStarted"), 1u) << "one level start, whatever the crowd's size";
    EXPECT_FALSE(Tappable(RunnerScreenNames::PolicyAccept));
    EXPECT_TRUE(Tappable(RunnerScreenNames::LaneLeft));
    EXPECT_GT(MainCharacter::Instance->HeadPos().z, z + 1.0f) << "the crowd runs";
}

TEST_F(RunnerScreensTest, LaneButtonsSteerAndSettingsPauseAndPersist) {
    // Accepted before the session starts, so the gate does not stand in the way and the home
    // screen is up without a tap.
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    Start(false);
    Step(30);
    ASSERT_TRUE(HomePanelRush::isShown);
    const int lane = MainCharacter::Instance->lane;
    Tap(RunnerScreenNames::LaneLeft);
    // Lanes run from 0 to 2 and a step past the edge stays put. From lane 1, left gives 0 and two
    // rights give 2; from lane 0, left stays at 0 and two rights again give 2.
    EXPECT_EQ(MainCharacter::Instance->lane, std::max(lane - 1, 0));
    Tap(RunnerScreenNames::LaneRight);
    Tap(RunnerScreenNames::LaneRight);
    EXPECT_EQ(MainCharacter::Instance->lane, std::min(std::max(lane - 1, 0) + 2, 2));

    Tap(RunnerScreenNames::Settings);
    Step(30);
    EXPECT_FALSE(HomePanelRush::isShown) << "the crowd stands while the settings cover the game";
    EXPECT_FALSE(Tappable(RunnerScreenNames::LaneLeft));
    // The value is read before the switch is tapped, so the test holds whichever way the setting
    // starts.
    const bool music = GameSettings::Default().Get<MusicSettingSavable>()->Value();
    Tap("MusicRow/Switch");
    EXPECT_EQ(GameSettings::Default().Get<MusicSettingSavable>()->Value(), !music);
    Tap(RunnerScreenNames::SettingsClose);
    Step(30);
    EXPECT_TRUE(HomePanelRush::isShown);
    EXPECT_TRUE(Tappable(RunnerScreenNames::LaneLeft));
    EXPECT_EQ(Count("LevelFinished"), 0u) << "closing the settings does not leave the level";

    // A new session on the same store starts with the stored setting.
    session.reset();
    // Only the loaded settings are dropped, not the preferences store under them, so the flipped
    // value can come back only if it was written to the store.
    GameSettings::DiscardDefaultForTesting();
    EXPECT_EQ(GameSettings::Default().Get<MusicSettingSavable>()->Value(), !music);
}

TEST_F(RunnerScreensTest, GrowingTheCrowdScoresAndTheHudShowsTheTotal) {
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    Start(true);
    std::vector<int> totals;
    Subscriptions listening;
    listening += ScoreAdded::AddListener(this, [&](const ScoreAdded& e) {
        // A level start also sends a ScoreAdded with a score of 0; counting it would end the wait
        // before the crowd had grown twice.
        if (e.Score > 0) totals.push_back(e.TotalScore);
    });
    while (totals.size() < 2 && Time::FrameCount() < 3000)
        Step(1);
    listening.Release();
    ASSERT_GE(totals.size(), 2u) << "the bot takes gates";
    EXPECT_LT(totals[0], totals[1]);
    // Once the score has rested for longer than the counter's count, the HUD shows the total.
    int rested = 0;
    // The total starts at -1 so that the first reading counts as a change. Each change sets the
    // count back to 0: readings 5, 5, 7 give 0, 1, 0. The loop needs 40 unchanged readings in a
    // row, or stops at the frame limit.
    for (int total = -1; rested < 40 && Time::FrameCount() < 6000; Step(1)) {
        const int now = ScoreAdded::Last()->TotalScore;
        rested = now == total ? rested + 1 : 0;
        total = now;
    }
    GameObject* label = UiLocator::Find(SceneNow(), "ScoreLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<UiText>()->Text(),
              "Score: " + std::to_string(ScoreAdded::Last()->TotalScore));
}

// The bot plays a level to its end and goes through the summary; then a failed level through the
// revive offer. The session's level lines come from these screens' own events.
TEST_F(RunnerScreensTest, SummaryAndReviveBringTheNextLevelOrTheSameOneAgain) {
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    // Reads the saved index afresh at each call, since it changes between the checks below.
    auto index = [] { return GameState::Default().Get<LevelIndexSavable>()->Value(); };
    Start(true);
    // The frame count keeps running through the test, so the limits of the later loops are larger:
    // 5000, then 8000, then 12000.
    while (!session->JustFinished() && Time::FrameCount() < 5000)
        Step(1);
    ASSERT_TRUE(session->JustFinished());
    ASSERT_EQ(session->JustFinished()->result, LevelResult::Completed) << "the bot wins the first level";
    // The loop stopped on the frame that reported the finish, before the summary was shown, so the
    // index has not moved yet.
    EXPECT_EQ(index(), 0);
    Step(60);
    EXPECT_EQ(index(), 1) << "the summary's show advances the level";
    EXPECT_TRUE(session->BetweenLevels());
    while (session->BetweenLevels() && Time::FrameCount() < 8000)
        Step(1);
    EXPECT_FALSE(session->BetweenLevels()) << "the bot pressed the summary's continue button";
    EXPECT_EQ(Count("LevelTransitionFinished"), 1u);
    EXPECT_EQ(Count("LevelSummaryFinished"), 0u) << "the runner's summary restarts the runner itself";
    Step(30);
    EXPECT_TRUE(HomePanelRush::isShown);
    // One start for the first level and one for the level after the summary.
    EXPECT_EQ(Count("LevelStartRequested"), 2u);
    EXPECT_EQ(MainCharacter::Instance->Points(), 1) << "a new crowd";

    // The failure is sent by hand, for the current level, so the revive path is reached without
    // waiting for the crowd to lose.
    LevelFinished(index(), LevelResult::Failed, 0, 0, 0).Invoke();
    Step(16);  // the home screen's hide (0.25 s)
    EXPECT_TRUE(session->BetweenLevels());
    EXPECT_FALSE(HomePanelRush::isShown) << "the crowd stands behind the revive offer";
    while (session->BetweenLevels() && Time::FrameCount() < 12000)
        Step(1);
    EXPECT_FALSE(session->BetweenLevels()) << "the bot declined the revive offer";
    EXPECT_EQ(index(), 1) << "a failed level is played again";
    // The summary gave the first of these and the declined offer the second; neither revive event
    // is delivered on this path.
    EXPECT_EQ(Count("LevelTransitionFinished"), 2u);
    EXPECT_EQ(Count("ReviveUsed") + Count("ReviveDeclined"), 0u);
}

}  // namespace
}  // namespace ck
