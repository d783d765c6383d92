// Settings and policy: toggles bound to the stored settings with one feedback per change, the settings
// screen's show and hide, the policy gate on a first and a later start, the policy and terms buttons,
// and the version label.
#include "game/ui/settings_panel.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/services.h"
#include "engine/platform/url_opener.h"
#include "game/runner/home_panel_rush.h"
#include "game/ui/app_version_display.h"
#include "game/ui/policy_button.h"
#include "game/ui/policy_panel.h"
#include "game/ui/terms_button.h"
#include "tests/game/ui/screen_fixture.h"

namespace ck {
namespace {

// Restarts are imitated by discarding the loaded settings or game state while the in-memory store
// stays, so the next read shows what was really written. Toggles and panels are built anew for the
// same reason.
class SettingsPanelTest : public testing::ScreenTest {
protected:
    void TearDown() override {
        // The flag is static and outlives the scene. The policy test turns it off, and a test that
        // stopped there would pass that on to the next one.
        HomePanelRush::isShown = true;
        ScreenTest::TearDown();
    }

    Toggle& MakeToggle(const char* name) {
        return runtime.ActiveScene().CreateGameObject(name).AddComponent<Toggle>();
    }

    // The toggles are separate objects, not children of the panel. Destroying the panel leaves
    // them in the scene, and a second call points the members at new ones.
    SettingsPanel& MakeSettings() {
        music = &MakeToggle("Music");
        sound = &MakeToggle("Sound");
        vibrations = &MakeToggle("Vibrations");
        return MakePanel<SettingsPanel>("Settings", [&](SettingsPanel& p) {
            p.musicSettingToggle = music;
            p.audioSettingToggle = sound;
            p.vibrationsSettingToggle = vibrations;
        });
    }

    // The stored settings as a fresh load from the store reads them.
    template <class S>
    static bool StoredSetting() {
        // Without the discard, Default() could answer from memory and hide a value that never
        // reached the store.
        GameSettings::DiscardDefaultForTesting();
        return GameSettings::Default().Get<S>()->Value();
    }

public:
    // These are public because the test bodies belong to derived classes, and C++ does not let
    // those form &SettingsPanelTest::music for a protected member.
    Toggle* music = nullptr;
    Toggle* sound = nullptr;
    Toggle* vibrations = nullptr;
};

TEST_F(SettingsPanelTest, TogglesStartFromTheStoredSettingsWithoutWritingOrFeedback) {
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(false);
    GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(false);
    // Drops what the two writes above raised, so the SavableChanged count covers just the building
    // of the panel.
    events.clear();
    MakeSettings();
    EXPECT_FALSE(music->IsOn());
    EXPECT_TRUE(sound->IsOn());
    EXPECT_FALSE(vibrations->IsOn());
    // Putting a toggle into its stored state must not pass for a click by the player.
    EXPECT_EQ(buttonFeedbacks, 0);
    EXPECT_EQ(Count("SavableChanged"), 0u);
}

TEST_F(SettingsPanelTest, EachToggleWritesItsOwnSettingAndPlaysOneFeedback) {
    struct Case {
        const char* name;
        // A pointer to member rather than a Toggle*, because MakeSettings replaces the toggles
        // within a case and the row has to follow the new one.
        Toggle* SettingsPanelTest::*toggle;
        bool (*stored)();
    };
    const Case cases[] = {
        {"music", &SettingsPanelTest::music, &StoredSetting<MusicSettingSavable>},
        {"sound", &SettingsPanelTest::sound, &StoredSetting<AudioSettingSavable>},
        {"vibrations", &SettingsPanelTest::vibrations, &StoredSetting<VibrationsSettingSavable>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings::DiscardDefaultForTesting();
        // An empty store for each case puts all three settings back to on; otherwise the previous
        // case's values would carry over. The discard above makes the settings load from it.
        SetPreferences(PrefsStore::InMemory());
        SettingsPanel& panel = MakeSettings();
        buttonFeedbacks = 0;
        (this->*c.toggle)->SetIsOn(false);
        EXPECT_EQ(buttonFeedbacks, 1);
        // Checks all three settings, so a toggle wired to the wrong one fails twice: its own stays
        // on and another goes off.
        for (const Case& other : cases)
            EXPECT_EQ(other.stored(), &other == &c ? false : true) << other.name;

        // A new settings screen (a restart) shows what was stored.
        runtime.ActiveScene().Destroy(panel.GetGameObject());
        runtime.Step();
        MakeSettings();
        EXPECT_FALSE((this->*c.toggle)->IsOn());
        buttonFeedbacks = 0;
        (this->*c.toggle)->SetIsOn(true);
        EXPECT_EQ(buttonFeedbacks, 1);
        EXPECT_TRUE(c.stored());
    }
}

// The back button plays the screen's feedback and runs a hide whether or not the screen was open.
TEST_F(SettingsPanelTest, OpensOnRequestAndEveryBackPlaysFeedbackAndHides) {
    SettingsPanel& panel = MakeSettings();
    Settle();
    ASSERT_TRUE(IsHidden(panel));

    BackToHomeRequested().Invoke();
    // Counted with the screen closed and before any frame, so the feedback depends on neither the
    // panel's state nor the animation.
    EXPECT_EQ(buttonFeedbacks, 1);
    Settle();
    EXPECT_TRUE(IsHidden(panel));

    SettingsPanelRequested().Invoke();
    Settle();
    EXPECT_TRUE(IsShown(panel));
    BackToHomeRequested().Invoke();
    EXPECT_EQ(buttonFeedbacks, 2);
    // Input is cut off as soon as the hide begins, while the panel may still be fading out.
    EXPECT_FALSE(panel.content->BlocksRaycasts());
    Settle();
    EXPECT_TRUE(IsHidden(panel));
}

TEST_F(SettingsPanelTest, PolicyGateOnTheFirstStartAndNeverAgain) {
    struct Start {
        const char* what;
        bool policyShown;
        int feedbacks;
    };
    // The order matters: the second row relies on the acceptance the first one stored, and the
    // preferences are not replaced in between.
    const Start starts[] = {{"first start", true, 1}, {"later start", false, 0}};
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        // A restart: the game state is loaded again from the store.
        GameState::DiscardDefaultForTesting();
        buttonFeedbacks = 0;
        events.clear();
        Scene& scene = runtime.ActiveScene();
        Button& accept = scene.CreateGameObject("Accept").AddComponent<Button>();
        PolicyPanel& policy =
            MakePanel<PolicyPanel>("Policy", [&](PolicyPanel& p) { p.acceptButton = &accept; });
        HomePanelRush& home = MakePanel<HomePanelRush>("Home");
        runtime.Step();
        // Two frames are 0.1 s, less than the 0.25 s a show takes. A panel at full alpha by now
        // cannot have been animated in.
        runtime.Step();
        EXPECT_EQ(IsShown(policy), s.policyShown);
        // Comparing for inequality means exactly one of the two panels is up: the policy on the
        // first start, home on the later one.
        EXPECT_NE(IsShown(home), s.policyShown);
        EXPECT_NE(HomePanelRush::isShown, s.policyShown);
        EXPECT_EQ(buttonFeedbacks, s.feedbacks);
        EXPECT_EQ(Count("LevelStartRequested"), 0u);
        if (s.policyShown) {
            EXPECT_FLOAT_EQ(policy.content->Alpha(), 1.0f);  // shown without animating
            accept.OnClick().Invoke();
            EXPECT_EQ(Count("PolicyAccepted"), 1u);
            // The first start has already played one feedback before any click, so accepting
            // brings the total to two.
            EXPECT_EQ(buttonFeedbacks, s.feedbacks + 1);
            Settle();
            EXPECT_TRUE(IsHidden(policy));
            EXPECT_TRUE(IsShown(home));
            EXPECT_TRUE(HomePanelRush::isShown);
        }
        // The next start builds its own panels, and these would otherwise answer the same events.
        // The accept button is a separate object and needs its own Destroy.
        scene.Destroy(policy.GetGameObject());
        scene.Destroy(home.GetGameObject());
        scene.Destroy(accept.GetGameObject());
        runtime.Step();
    }
}

TEST_F(SettingsPanelTest, PolicyAndTermsButtonsPlayFeedbackAndOpenTheirPage) {
    std::vector<std::vector<std::string>> opened;
    std::shared_ptr<UrlOpener> previous = Services::Set<UrlOpener>(
        std::make_shared<DesktopUrlOpener>([&](const std::string&, const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        }));
    Scene& scene = runtime.ActiveScene();
    PolicyButton& policy = Make<PolicyButton>(scene.CreateGameObject("PolicyLink"));
    TermsButton& terms = Make<TermsButton>(scene.CreateGameObject("TermsLink"));
    policy.OnPointerClick(PointerEventData{});
    terms.OnPointerClick(PointerEventData{});
    // Restored before the checks because the lambda refers to the local list, which must not be
    // written to after the test returns.
    Services::Set<UrlOpener>(previous);

    const std::string base(WebsiteBaseUrl);
    EXPECT_EQ(PolicyButton::PolicyUrl, base + "/privacy/");
    EXPECT_EQ(TermsButton::TermsUrl, base + "/terms-of-service/");
    // The whole command is compared, program name included, and in click order.
    EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{"xdg-open", base + "/privacy/"},
                                                             {"xdg-open", base + "/terms-of-service/"}}));
    EXPECT_EQ(buttonFeedbacks, 2);
}

TEST_F(SettingsPanelTest, VersionLabelFillsTheFormatOrKeepsATextWithoutPlaceholder) {
    struct Case {
        const char* authored;
        std::string shown;
    };
    // The first text is a key whose English entry holds the placeholder. The second has no
    // placeholder, so the version is left out and the text stays as it is.
    const Case cases[] = {
        {"VersionFormat", "Version " + std::string(ApplicationVersion())},
        {"Settings", "Settings"},
        {"v{0}", "v" + std::string(ApplicationVersion())},  // not a key: the text itself is the format
    };
    for (const Case& c : cases) {
        GameObject& object = runtime.ActiveScene().CreateGameObject("Version");
        UiText& text = object.AddComponent<UiText>();
        // The text must be in place before the component is created, since that is its source for
        // the format. No frame runs before the check, so the label is filled during creation.
        text.SetText(c.authored);
        Make<AppVersionDisplay>(object);
        EXPECT_EQ(text.Text(), c.shown) << c.authored;
    }
}

}  // namespace
}  // namespace ck
