// The home screen and the widgets around it: the start decision (policy, level 0), the events that show
// and hide it, the runner's shown flag, the level request, the level number, the level slider and the
// back and settings buttons.
#include "game/ui/home_panel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/text_mesh.h"
#include "game/runner/home_panel_rush.h"
#include "game/ui/back_to_home_button.h"
#include "game/ui/level_index_display.h"
#include "game/ui/level_index_display_scene_object.h"
#include "game/ui/level_select_slider.h"
#include "game/ui/settings_button.h"
#include "tests/game/ui/screen_fixture.h"

namespace ck {
namespace {

// Builds a home screen or one of its neighbouring widgets in a test scene, stores a policy answer
// and a level, raises events or clicks, and checks what is shown, stored and announced. The
// savables are written before the object is made, because its first decision or text depends on
// them. Level requests are gathered by a listener that lives as long as the test, while other
// events are read from the base fixture's record. Tests that loop over cases destroy their objects
// at the end of each pass, so that leftovers don't answer the next one's events.
class HomePanelTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        subscriptions += LevelStartRequested::AddListener(
            this, [this](const LevelStartRequested& e) { requested.push_back(e.Index); });
    }
    // The listener captures this fixture, so it goes before the base is torn down. The shown flag
    // is static and outlives the test; it is put back to true for whatever runs next.
    void TearDown() override {
        subscriptions.Release();
        HomePanelRush::isShown = true;
        ScreenTest::TearDown();
    }
    // Call this before making the object under test: the start decision and the first texts come
    // from these two values.
    void Stored(bool policyAccepted, int levelIndex) {
        GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(policyAccepted);
        GameState::Default().Get<LevelIndexSavable>()->SetValue(levelIndex);
    }
    // Returns the base type for both kinds, so one loop can cover them; only with rush set is the
    // object really a HomePanelRush.
    HomePanel& MakeHome(bool rush) {
        if (rush) return MakePanel<HomePanelRush>("Home");
        return MakePanel<HomePanel>("Home");
    }

    std::vector<int> requested;  // LevelStartRequested indices
    Subscriptions subscriptions;
};

// Each case goes through the start with fresh records. Without the accepted policy neither kind
// shows or requests anything; with it, only the plain home on level 0 requests a level instead of
// showing.
TEST_F(HomePanelTest, StartShowsOrStartsTheFirstLevelAsThePolicyAndLevelSay) {
    struct Case {
        bool rush, accepted;
        int level;
        bool shown;
        std::vector<int> requested;
    };
    const Case cases[] = {
        {false, true, 0, false, {0}},  // the very first level starts at once
        {false, true, 4, true, {}},   {false, false, 0, false, {}},
        {false, false, 4, false, {}}, {true, true, 0, true, {}},  // the runner's home shows on level 0 too
        {true, true, 4, true, {}},    {true, false, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "rush " << c.rush << " accepted " << c.accepted << " level " << c.level);
        Stored(c.accepted, c.level);
        requested.clear();
        // Set to true beforehand, so in the case without the policy it can only read false
        // afterwards if the panel cleared it itself.
        HomePanelRush::isShown = true;
        HomePanel& home = MakeHome(c.rush);
        runtime.Step();
        runtime.Step();
        EXPECT_EQ(IsShown(home), c.shown);
        EXPECT_EQ(home.WasShown(), c.shown);
        EXPECT_EQ(requested, c.requested);
        if (c.rush) {
            EXPECT_EQ(HomePanelRush::isShown, c.shown);
        }
        // A home left alive would still listen, and could add its own requests to the next case.
        runtime.ActiveScene().Destroy(home.GetGameObject());
        runtime.Step();
    }
}

// Without the policy the home screen waits; PolicyAccepted makes it try to show.
TEST_F(HomePanelTest, PolicyAcceptedMakesAWaitingHomeTryToShow) {
    struct Case {
        bool rush;
        int level;
        bool shown;
        std::vector<int> requested;
    };
    // The same split as at start, only later: the plain home on level 0 requests level 0 and stays
    // hidden, on level 2 it shows, and the runner's home shows even on level 0.
    const Case cases[] = {{false, 0, false, {0}}, {false, 2, true, {}}, {true, 0, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rush " << c.rush << " level " << c.level);
        Stored(false, c.level);
        requested.clear();
        HomePanel& home = MakeHome(c.rush);
        Settle();
        // Establishes the waiting state first; otherwise a home that had shown or requested too
        // early would pass the checks after the event.
        ASSERT_TRUE(IsHidden(home));
        ASSERT_TRUE(requested.empty());
        if (c.rush) {
            EXPECT_FALSE(HomePanelRush::isShown);
        }
        PolicyAccepted().Invoke();
        Settle();
        EXPECT_EQ(IsShown(home), c.shown);
        EXPECT_EQ(requested, c.requested);
        if (c.rush) {
            EXPECT_TRUE(HomePanelRush::isShown);
        }
        runtime.ActiveScene().Destroy(home.GetGameObject());
        runtime.Step();
    }
}

TEST_F(HomePanelTest, ShowsAndHidesOnTheScreenAndLevelEvents) {
    Stored(true, 3);
    // The cast holds because MakeHome(true) creates a HomePanelRush.
    HomePanelRush& home = static_cast<HomePanelRush&>(MakeHome(true));
    Settle();
    ASSERT_TRUE(IsShown(home));
    struct Step {
        const char* what;
        std::function<void()> raise;
        bool shown;
    };
    // The order matters: each step starts from what the one before left. Hiding and showing
    // alternate, so every event has a visible change to make, and both ways back (the back request
    // and the finished transition) are tried after different ways out.
    const Step steps[] = {
        {"settings", [] { SettingsPanelRequested().Invoke(); }, false},
        {"back", [] { BackToHomeRequested().Invoke(); }, true},
        {"collection", [] { CollectionPanelRequested().Invoke(); }, false},
        {"back", [] { BackToHomeRequested().Invoke(); }, true},
        {"developer", [] { DeveloperPanelRequested().Invoke(); }, false},
        {"transition", [] { LevelTransitionFinished().Invoke(); }, true},
        {"level finished", [] { LevelFinished(3, LevelResult::Completed, 0, 0, 0).Invoke(); }, false},
        {"transition", [] { LevelTransitionFinished().Invoke(); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.raise();
        // Taken off input at once when hiding; the flag follows the end of the animation.
        if (!s.shown) {
            // Checked before settling, while the hide may still be animating: a tap in that time
            // must not reach the buttons.
            EXPECT_FALSE(home.content->BlocksRaycasts());
        }
        Settle();
        EXPECT_EQ(IsShown(home), s.shown);
        EXPECT_EQ(IsHidden(home), !s.shown);
        EXPECT_EQ(HomePanelRush::isShown, s.shown);
    }
}

TEST_F(HomePanelTest, PlayRequestsTheStoredLevelAndCollectionPlaysFeedbackFirst) {
    Stored(true, 6);
    Scene& scene = runtime.ActiveScene();
    Button& play = scene.CreateGameObject("Play").AddComponent<Button>();
    Button& collection = scene.CreateGameObject("Collection").AddComponent<Button>();
    HomePanel& home = MakePanel<HomePanel>("Home", [&](HomePanel& p) {
        p.playButton = &play;
        p.collectionButton = &collection;
    });
    Settle();
    ASSERT_TRUE(IsShown(home));

    // The home was shown with level 6 stored. Changing it to 7 now proves that Play reads the
    // level at the click, not when the screen appeared.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(7);
    events.clear();
    play.OnClick().Invoke();
    EXPECT_EQ(requested, std::vector<int>{7});
    // Play gives no button feedback of its own. The counter isn't reset in between, so the 1 after
    // the collection click comes from that click alone.
    EXPECT_EQ(buttonFeedbacks, 0);
    Settle();
    // Requesting a level doesn't hide the home screen by itself.
    EXPECT_TRUE(IsShown(home));

    events.clear();
    collection.OnClick().Invoke();
    // The order is part of the check: the vibration comes before the request that sends the home
    // screen away.
    EXPECT_EQ(events, (std::vector<std::string>{"VibrationRequested", "CollectionPanelRequested"}));
    EXPECT_EQ(buttonFeedbacks, 1);
    Settle();
    EXPECT_TRUE(IsHidden(home));
}

TEST_F(HomePanelTest, LevelNumberIsIndexPlusOffsetPlusOneAndRefreshesOnTransitionStart) {
    struct Case {
        int level, offset;
        std::string first;
        int nextLevel;
        std::string next;
    };
    // Index 4 with offset 0 gives 4 + 0 + 1 = 5, and with offset 1 gives 6. In the second case the
    // next index is 0, so 0 + 1 + 1 = 2: the offset still counts after a refresh.
    const Case cases[] = {{4, 0, "Level 5", 9, "Level 10"}, {4, 1, "Level 6", 0, "Level 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        Stored(true, c.level);
        Scene& scene = runtime.ActiveScene();
        GameObject& uiObject = scene.CreateGameObject("LevelLabel");
        UiText& uiText = MakeText(uiObject, "LevelFormat");
        Make<LevelIndexDisplay>(uiObject, [&](LevelIndexDisplay& d) { d.offset = c.offset; });
        GameObject& worldObject = scene.CreateGameObject("LevelSign");
        TextMesh& worldText = worldObject.AddComponent<TextMesh>();
        // The text starts out as the localization key; the display replaces it with the formatted
        // number, as it does for the UI label.
        worldText.SetText("LevelFormat");
        Make<LevelIndexDisplaySceneObject>(worldObject,
                                           [&](LevelIndexDisplaySceneObject& d) { d.offset = c.offset; });
        EXPECT_EQ(uiText.Text(), c.first);
        EXPECT_EQ(worldText.Text(), c.first);

        GameState::Default().Get<LevelIndexSavable>()->SetValue(c.nextLevel);
        EXPECT_EQ(uiText.Text(), c.first);  // only on the transition
        LevelTransitionStarted().Invoke();
        EXPECT_EQ(uiText.Text(), c.next);
        EXPECT_EQ(worldText.Text(), c.next);
        scene.Destroy(uiObject);
        scene.Destroy(worldObject);
        runtime.Step();
    }
}

// The change that puts the stored level on the slider only shows it; later changes store the level
// and have the displays refresh. Where the slider already stood on the stored level there is no such
// change, and the player's first move counts.
TEST_F(HomePanelTest, LevelSliderStoresFromThePlayersFirstMoveOn) {
    struct Case {
        int level;
        float minValue;
    };
    // The slider shows index + 1. Level 4 puts it on 5, a change that must not store. Level 0 with
    // minimum 1 already stands on 1, so nothing changes. Level 0 with minimum 0 has to move up to
    // 1, again without storing.
    const Case cases[] = {{4, 1}, {0, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " min " << c.minValue);
        Stored(true, c.level);
        Scene& scene = runtime.ActiveScene();
        GameObject& object = scene.CreateGameObject("LevelSelect");
        Slider& slider = object.AddComponent<Slider>();
        slider.SetMaxValue(30);
        slider.SetMinValue(c.minValue);
        slider.SetWholeNumbers(true);
        UiText& label = MakeText(object, "");
        LevelSelectSlider& select = Make<LevelSelectSlider>(object, [&](LevelSelectSlider& s) {
            s.slider = &slider;
            s.levelIndexLabel = &label;
        });
        EXPECT_EQ(label.Text(), std::to_string(c.level + 1));
        EXPECT_TRUE(select.IsInitialized());
        // Placing the slider must leave the stored level as it was.
        EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), c.level);

        events.clear();
        // The player's first move: slider 12 is stored as index 11, and one transition start is
        // raised for the displays. The move to 3 then stores 2 and raises the second.
        slider.SetValue(12.0f);
        EXPECT_EQ(label.Text(), "12");
        EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 11);
        EXPECT_EQ(Count("LevelTransitionStarted"), 1u);
        slider.SetValue(3.0f);
        EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 2);
        EXPECT_EQ(Count("LevelTransitionStarted"), 2u);
        scene.Destroy(object);
        runtime.Step();
    }
}

// One button goes through all the steps, so what it remembers of a started level carries from
// click to click.
TEST_F(HomePanelTest, BackButtonLeavesALevelUntilItsTransitionEndsAndGoesHomeOtherwise) {
    Stored(true, 5);
    BackToHomeButton& back = Make<BackToHomeButton>(runtime.ActiveScene().CreateGameObject("Back"));
    std::vector<LevelFinished> finished;
    Subscriptions listening;
    listening += LevelFinished::AddListener(this, [&](const LevelFinished& e) { finished.push_back(e); });
    std::vector<bool> pauses;
    listening +=
        PauseToggled::AddListener(this, [&](const PauseToggled& e) { pauses.push_back(e.IsPaused); });

    const std::vector<std::string> home = {"VibrationRequested", "BackToHomeRequested"};
    // Leaving pauses first and then reports the level as finished; no home request goes out with
    // it.
    const std::vector<std::string> leave = {"VibrationRequested", "PauseToggled", "LevelFinished"};
    struct Step {
        std::string before;  // raised before the click; empty for none
        std::vector<std::string> click;
    };
    const Step steps[] = {
        {"", home},
        {"LevelStartRequested", leave},
        {"", leave},  // left, but its transition has not finished
        {"LevelTransitionFinished", home},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.before);
        if (s.before == "LevelStartRequested") LevelStartRequested(5).Invoke();
        if (s.before == "LevelTransitionFinished") LevelTransitionFinished().Invoke();
        // Cleared after the preparing event, so the comparison sees only what the click raised, in
        // order.
        events.clear();
        back.OnPointerClick(PointerEventData{});
        EXPECT_EQ(events, s.click);
    }
    // Two of the four clicks left a level, so there are two reports, each for the level 5 that was
    // stored and started, with the result Exited.
    ASSERT_EQ(finished.size(), 2u);
    for (const LevelFinished& e : finished) {
        EXPECT_EQ(e.LevelIndex, 5);
        EXPECT_EQ(e.LevelResult, LevelResult::Exited);
        EXPECT_EQ(e.BallsLeft + e.ShotsFired + e.RechargeCount, 0);
    }
    // Each leaving click pauses, and none of the clicks lifts the pause.
    EXPECT_EQ(pauses, (std::vector<bool>{true, true}));

    // Called directly, without the vibration.
    events.clear();
    // The overload without event data goes straight to the action. The last step ended the
    // transition, so that action is going home.
    back.OnPointerClick();
    EXPECT_EQ(events, std::vector<std::string>{"BackToHomeRequested"});
    // The listeners hold references to local vectors, and pauses is declared after listening and
    // would be destroyed before it, so they are released by hand.
    listening.Release();
}

TEST_F(HomePanelTest, SettingsButtonPlaysFeedbackThenRequestsTheSettings) {
    SettingsButton& button = Make<SettingsButton>(runtime.ActiveScene().CreateGameObject("Settings"));
    events.clear();
    button.OnPointerClick(PointerEventData{});
    // The exact list also rules out further recorded events, and the vibration must come before
    // the request.
    EXPECT_EQ(events, (std::vector<std::string>{"VibrationRequested", "SettingsPanelRequested"}));
    EXPECT_EQ(buttonFeedbacks, 1);
}

}  // namespace
}  // namespace ck
