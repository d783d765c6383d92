// The rating prompt: the power-of-two schedule from initialLevel, a prompt kept due across failed
// levels, the stars and their masks, submitting (store page for 4 and 5 stars, the rated flag for any
// rating), declining, and a desktop that cannot open the store page.
#include "game/ui/rate_panel.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/services.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/mask.h"
#include "tests/game/ui/level_end_fixture.h"

namespace ck {
namespace {

// Tests here run against hand-built buttons and a UrlOpener whose launcher is a lambda, so no
// browser starts. The panel is driven through events and button clicks. What it does is read back
// from the opened addresses, the stored flag and the ratings list.
class RatePanelTest : public testing::LevelEndTest {
protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        // Set hands back the service it replaces, which TearDown needs. The lambda captures this,
        // so the opener must not stay installed once the fixture is gone.
        previousOpener = Services::Set<UrlOpener>(std::make_shared<DesktopUrlOpener>(
            [this](const std::string&, const std::vector<std::string>& argv) {
                // The first argument is the launcher program and the second the address. at()
                // throws if the address is missing, where [] would read past the end.
                opened.push_back(argv.at(1));
                // Read when a page is opened, not when the opener is built, so a test can still
                // change the outcome after SetUp.
                return launches;
            }));
    }
    void TearDown() override {
        Services::Set<UrlOpener>(previousOpener);
        LevelEndTest::TearDown();
    }

    // May run more than once in a test. The fixture's pointers then refer to the newest set of
    // buttons, while the older ones stay in the scene.
    RatePanel& MakeRate() {
        Scene& scene = runtime.ActiveScene();
        submit = &scene.CreateGameObject("Submit").AddComponent<Button>();
        decline = &scene.CreateGameObject("Decline").AddComponent<Button>();
        // Without clearing, a second call would leave stars[i] pointing at the first set, and
        // MasksShown would return ten entries instead of five.
        stars.clear();
        masks.clear();
        for (int i = 0; i < 5; ++i) {
            GameObject& star = scene.CreateGameObject("Star" + std::to_string(i));
            stars.push_back(&star.AddComponent<Button>());
            // The mask sits on the star's own object, so index i is the same star in both lists
            // and stands for a rating of i + 1.
            masks.push_back(&star.AddComponent<Mask>());
        }
        RatePanel& panel = MakePanel<RatePanel>("Rate", [&](RatePanel& p) {
            p.rateSubmitButton = submit;
            p.rateDeclineButton = decline;
            for (Button* star : stars)
                p.stars.emplace_back(star);
        });
        Settle();
        return panel;
    }
    // Completes the level with this index and ends its summary.
    void Complete(int levelIndex) {
        // Indices count from zero: 3 is level 4 and 7 is level 8. The first event decides whether
        // a prompt is due and the second shows it, so their order matters.
        LevelFinished(levelIndex, LevelResult::Completed, 0, 0, 0).Invoke();
        LevelSummaryFinished().Invoke();
        Settle();
    }
    std::vector<bool> MasksShown() const {
        std::vector<bool> shown;
        for (const Mask* mask : masks)
            shown.push_back(mask->ShowMaskGraphic());
        return shown;
    }
    // A missing key and a stored 0 both read as 0 here. A test that must tell them apart asks
    // HasKey instead.
    static int Rated() { return Preferences().GetInt("Rated", 0); }

    std::shared_ptr<UrlOpener> previousOpener;
    std::vector<std::string> opened;
    bool launches = true;
    Button* submit = nullptr;
    Button* decline = nullptr;
    std::vector<Button*> stars;
    std::vector<Mask*> masks;
};

TEST_F(RatePanelTest, DueAfterCompletingPowerOfTwoLevelsFromTheInitialLevel) {
    struct Case {
        int levelIndex;
        LevelResult result;
        bool due;
    };
    // The level is the index plus one, so 15 gives 16 and 63 gives 64. Index 0 gives level 1, a
    // power of two but below the initial level. Index -1 gives level 0, which the common bit test
    // n & (n - 1) == 0 would accept by mistake.
    const Case cases[] = {
        {3, LevelResult::Completed, true},  // level 4
        {4, LevelResult::Completed, false},
        {5, LevelResult::Completed, false},
        {6, LevelResult::Completed, false},
        {7, LevelResult::Completed, true},  // level 8
        {15, LevelResult::Completed, true},
        {63, LevelResult::Completed, true},
        {1, LevelResult::Completed, false},  // level 2: below initialLevel
        {0, LevelResult::Completed, false},
        {3, LevelResult::Failed, false},
        {3, LevelResult::Exited, false},
        {-1, LevelResult::Completed, false},
        {2147483646, LevelResult::Completed, false},  // level 2^31 - 1
        {2147483647, LevelResult::Completed, true},   // level 2^31, past the int range
    };
    RatePanel& panel = MakeRate();
    // One panel serves all cases, so every pass has to end with it hidden and nothing scheduled,
    // or the next case would start from a leftover prompt.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "index " << c.levelIndex << " " << ToString(c.result));
        LevelFinished(c.levelIndex, c.result, 0, 0, 0).Invoke();
        // No frame runs between the event and this check: the schedule is decided while
        // LevelFinished is being handled.
        EXPECT_EQ(panel.ShowScheduled(), c.due);
        LevelSummaryFinished().Invoke();
        Settle();
        // Ending the summary uses up the schedule, so the same level cannot bring the prompt back
        // at a later summary.
        EXPECT_FALSE(panel.ShowScheduled());
        EXPECT_EQ(IsShown(panel), c.due);
        // Clicked even where no prompt came up; declining a hidden panel must leave it hidden.
        decline->OnClick().Invoke();
        Settle();
        EXPECT_TRUE(IsHidden(panel));
    }
}

TEST_F(RatePanelTest, AScheduledPromptWaitsForTheNextSummaryEnd) {
    RatePanel& panel = MakeRate();
    LevelFinished(7, LevelResult::Completed, 0, 0, 0).Invoke();
    LevelFinished(8, LevelResult::Failed, 0, 0, 0).Invoke();
    LevelFinished(8, LevelResult::Completed, 0, 0, 0).Invoke();  // level 9 does not unschedule it
    // Running frames before the check gives a prompt that opened too early time to become visible.
    Settle();
    EXPECT_TRUE(IsHidden(panel));
    EXPECT_TRUE(panel.ShowScheduled());
    LevelSummaryFinished().Invoke();
    Settle();
    EXPECT_TRUE(IsShown(panel));
}

TEST_F(RatePanelTest, StarsSetTheRatingAndDrawTheirMasksBelowIt) {
    RatePanel& panel = MakeRate();
    Complete(3);
    EXPECT_EQ(panel.CurrentRating(), 0);
    EXPECT_EQ(MasksShown(), std::vector<bool>(5, false));
    // Star index 2 gives rating 3, and the masks with an index below 3 are drawn.
    stars[2]->OnClick().Invoke();
    EXPECT_EQ(panel.CurrentRating(), 3);
    EXPECT_EQ(MasksShown(), (std::vector<bool>{true, true, true, false, false}));
    // A lower star must also take masks away: going from 3 to 1 turns off the second and third.
    stars[0]->OnClick().Invoke();
    EXPECT_EQ(MasksShown(), (std::vector<bool>{true, false, false, false, false}));
    // A new prompt starts from no stars.
    decline->OnClick().Invoke();
    Complete(7);
    EXPECT_EQ(panel.CurrentRating(), 0);
    EXPECT_EQ(MasksShown(), std::vector<bool>(5, false));
}

// Any submitted rating ends the prompts; only 4 and 5 stars open the store page.
TEST_F(RatePanelTest, SubmittingStoresTheFlagAndSendsGoodRatingsToTheStore) {
    struct Case {
        int star;  // clicked star index, -1 for none
        int rating;
        bool opens;
    };
    // The last row submits without touching a star. Rating 0 is still reported and still ends the
    // prompts.
    const Case cases[] = {{4, 5, true}, {3, 4, true}, {2, 3, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        // The previous case left the flag at 1, which would keep this case's prompt from
        // appearing.
        Preferences().DeleteKey("Rated");
        opened.clear();
        ClearRecords();
        RatePanel& panel = MakeRate();
        Complete(3);
        ASSERT_TRUE(IsShown(panel));
        if (c.star >= 0) stars[c.star]->OnClick().Invoke();
        submit->OnClick().Invoke();
        EXPECT_EQ(Rated(), 1);
        // Checked before any frame runs, so the write cannot be waiting for a later save.
        EXPECT_FALSE(Preferences().IsDirty()) << "committed at once";
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{StorePageUrl()} : std::vector<std::string>{});
        EXPECT_EQ(ratings, std::vector<int>{c.rating});
        Settle();
        EXPECT_TRUE(IsHidden(panel));
        // Level 8 would be due on the schedule, so a hidden panel here is the flag's doing.
        Complete(7);
        EXPECT_TRUE(IsHidden(panel)) << "rated: no more prompts";
        // The old panel has to go before the next case builds its own, or both would react to the
        // same level events. The step lets the removal finish.
        runtime.ActiveScene().Destroy(panel.GetGameObject());
        runtime.Step();
    }
    EXPECT_EQ(StorePageUrl(), "market://details?id=" + std::string(ApplicationIdentifier()));
}

TEST_F(RatePanelTest, DecliningStoresNothingAndThePromptComesBack) {
    RatePanel& panel = MakeRate();
    Complete(3);
    stars[4]->OnClick().Invoke();
    decline->OnClick().Invoke();
    Settle();
    EXPECT_TRUE(IsHidden(panel));
    // HasKey rather than Rated(), since a stored 0 would also count as something written.
    EXPECT_FALSE(Preferences().HasKey("Rated"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(ratings.empty());
    Complete(7);
    EXPECT_TRUE(IsShown(panel));
}

// A desktop with no handler for the store's address: one warning names it; the prompt ends as usual.
TEST_F(RatePanelTest, AStorePageThatCannotBeOpenedIsLoggedAndTheGameGoesOn) {
    launches = false;
    RatePanel& panel = MakeRate();
    Complete(3);
    stars[4]->OnClick().Invoke();
    // Capture starts just before the click, so messages from building the panel and finishing the
    // level cannot count towards the single warning.
    CaptureLogs(true);
    ClearCapturedLogs();
    submit->OnClick().Invoke();
    const std::string logs = CapturedLogs();
    CaptureLogs(false);
    EXPECT_EQ(opened, std::vector<std::string>{StorePageUrl()});
    const auto at = logs.find(StorePageUrl());
    ASSERT_NE(at, std::string::npos) << logs;
    // The search resumes one character past the first match, so any second mention of the address
    // makes the test fail.
    EXPECT_EQ(logs.find(StorePageUrl(), at + 1), std::string::npos) << "once: " << logs;
    // The failed launch changes neither the reported rating nor the stored flag.
    EXPECT_EQ(ratings, std::vector<int>{5});
    EXPECT_EQ(Rated(), 1);
    Settle();
    EXPECT_TRUE(IsHidden(panel));
}

}  // namespace
}  // namespace ck
