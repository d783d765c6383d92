// Finding buttons by name as a bot does, and pressing them through scripted input by their place on the
// screen.
#include "engine/ui/ui_locator.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

// Looks buttons up by name or path in a scene of two full-screen panels, then presses them through
// the scripted input and counts the clicks. Home is active and settings starts hidden, so
// activating settings is how the tests reveal its button or cover the play button. A press is only
// scheduled by the call that makes it; frames must run before a click count can change.
class UiLocatorTest : public testing::UiTest {
protected:
    UiLocatorTest() {
        RectTransform& canvas = MakeCanvas();
        home = &Element(canvas, "HomePanel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        // 600 units below the centre puts its middle at pixel (540, 960 - 600) = (540, 360), as y
        // grows upwards.
        play = &MakeButton(*home, "PlayButton", {0, -600}, {600, 200});
        settings = &Element(canvas, "SettingsPanel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        settingsBack = &MakeButton(*settings, "BackButton", {0, 0}, {300, 150});
        settings->GetGameObject().SetActive(false);
        play->OnClick().AddListener([this] { ++playClicks; });
    }

    RectTransform* home;
    RectTransform* settings;
    Button* play;
    Button* settingsBack;
    int playClicks = 0;
};

TEST_F(UiLocatorTest, FindsActiveElementsByNameOrPath) {
    EXPECT_EQ(UiLocator::Find(S(), "PlayButton"), &play->GetGameObject());
    EXPECT_EQ(UiLocator::Find(S(), "HomePanel/PlayButton"), &play->GetGameObject());
    // A button of that name exists and is active, but under the other panel; the parent in the
    // path has to match as well.
    EXPECT_EQ(UiLocator::Find(S(), "SettingsPanel/PlayButton"), nullptr);
    EXPECT_EQ(UiLocator::Find(S(), "BackButton"), nullptr) << "its panel is hidden";
    EXPECT_EQ(UiLocator::FindAll(S(), "SettingsPanel/BackButton"),
              std::vector<GameObject*>{&settingsBack->GetGameObject()})
        << "hidden ones too, for a caller that keeps them";
    settings->GetGameObject().SetActive(true);
    EXPECT_EQ(UiLocator::Find(S(), "SettingsPanel/BackButton"), &settingsBack->GetGameObject());
    auto center = UiLocator::ScreenCenter(play->GetGameObject());
    ASSERT_TRUE(center);
    EXPECT_EQ(*center, glm::vec2(540, 360));
}

TEST_F(UiLocatorTest, TapsAButtonThroughScriptedInput) {
    EXPECT_TRUE(UiLocator::Tap(input, S(), "PlayButton"));
    // The press is spread over two frames, the down in the first and the up in the second, so one
    // frame is not enough for a click.
    Frames(1);
    EXPECT_EQ(playClicks, 0) << "down first";
    Frames(1);
    EXPECT_EQ(playClicks, 1) << "the click comes with the release";
    EXPECT_EQ(UiLocator::TappableNames(S()), std::vector<std::string>{"PlayButton"});
}

TEST_F(UiLocatorTest, CoveredOrDisabledButtonsAreNotTapped) {
    // The settings screen covers the home screen and its button.
    settings->GetGameObject().SetActive(true);
    // A half-transparent image still blocks the pointer. BackButton stays tappable because it is a
    // child of the covered panel and so lies above its image.
    AddImage(*settings, {0, 0, 0, 0.5f});
    EXPECT_FALSE(UiLocator::IsTappable(play->GetGameObject()));
    EXPECT_FALSE(UiLocator::Tap(input, S(), "PlayButton"));
    EXPECT_TRUE(input.Idle()) << "nothing was scheduled";
    EXPECT_EQ(UiLocator::TappableNames(S()), std::vector<std::string>{"BackButton"});
    settings->GetGameObject().SetActive(false);
    // The cover is gone by now, so only the interactable flag can make the button untappable.
    play->SetInteractable(false);
    EXPECT_FALSE(UiLocator::IsTappable(play->GetGameObject()));
    play->SetInteractable(true);
    EXPECT_TRUE(UiLocator::IsTappable(play->GetGameObject()));
}

// A bot's buttons, found once: each press answers as a search by name would, also for buttons made or
// destroyed after the first press.
TEST_F(UiLocatorTest, KeptButtonsAnswerAsASearchByNameWould) {
    // One object serves the whole test, so failed lookups and destroyed buttons from earlier
    // presses are what later calls have to cope with.
    UiButtons buttons;
    EXPECT_FALSE(buttons.Press(input, S(), "BackButton")) << "its panel is hidden";
    EXPECT_FALSE(buttons.Press(input, S(), "CloseButton")) << "not made yet";
    settings->GetGameObject().SetActive(true);
    EXPECT_TRUE(buttons.Press(input, S(), "BackButton"));
    // Two frames let the down and the up both play out before the panel is hidden.
    Frames(2);
    settings->GetGameObject().SetActive(false);

    RectTransform& ad = Element(*home, "AdPanel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    int closes = 0;
    MakeButton(ad, "CloseButton", {0, 600}, {200, 200}).OnClick().AddListener([&] { ++closes; });
    EXPECT_TRUE(buttons.Press(input, S(), "CloseButton")) << "made after the first press";
    Frames(2);
    EXPECT_EQ(closes, 1);

    S().Destroy(play->GetGameObject());
    Frames(1);
    EXPECT_FALSE(buttons.Press(input, S(), "PlayButton")) << "destroyed";
    // The replacement has the same name and place but its own listener, so the two counters tell
    // which button was clicked.
    int newPlays = 0;
    MakeButton(*home, "PlayButton", {0, -600}, {600, 200}).OnClick().AddListener([&] { ++newPlays; });
    EXPECT_TRUE(buttons.Press(input, S(), "PlayButton"));
    Frames(2);
    EXPECT_EQ(newPlays, 1);
    EXPECT_EQ(playClicks, 0);
}

}  // namespace
}  // namespace ck
