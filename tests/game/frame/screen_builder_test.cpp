// The shared screens as another game gets them: named in its screen data and built with the frame's
// bindings alone, every panel has what its layout binds, and the home screen's play button asks for
// the level.
#include "game/frame/screen_builder.h"

#include <set>
#include <utility>

#include "engine/ui/ui.h"
#include "game/ads/fake_ad_button.h"
#include "game/ui/counter.h"
#include "game/ui/home_panel.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_summary_panel.h"
#include "game/ui/level_transition_panel.h"
#include "game/ui/rate_panel.h"
#include "game/ui/ui_animation.h"
#include "game/ui/ui_shake_animation.h"
#include "tests/game/ui/screen_fixture.h"

namespace ck {
namespace {

// Adds nothing to ScreenTest; it gives these tests a suite name of their own.
class ScreenBuilderTest : public testing::ScreenTest {};

TEST_F(ScreenBuilderTest, ASecondGameGetsTheSharedScreensByNamingThem) {
    ScreenSettings settings;
    // Two canvases with their sorting orders, 0 and 50, and the names of the layouts each one
    // holds.
    settings.canvases = {{"Screens", 0, {"home", "hud", "summary"}, {}},
                         {"LevelEndCanvas", 50, {"transition", "rate"}, {}}};
    // Has to come before the loop below: that loop builds what is in canvas.layouts, not the names
    // listed above.
    settings.LoadLayouts(ScreenBindings::Frame());

    Scene& scene = runtime.ActiveScene();
    ScreenBuilder builder(scene, settings, ScreenBindings::Frame());
    for (const ScreenSettings::Canvas& canvas : settings.canvases) {
        // Each canvas is made once and returns the area that its layouts are built into.
        RectTransform& safeArea = builder.Canvas(canvas.name, canvas.sortingOrder);
        for (const ScreenLayout& layout : canvas.layouts)
            ASSERT_NE(builder.Build(safeArea, layout), nullptr) << layout.file;
    }
    Settle();

    auto* home = scene.FindObjectOfType<HomePanel>(true);
    ASSERT_NE(home, nullptr);
    EXPECT_NE(scene.FindObjectOfType<LevelPanel>(true), nullptr);
    EXPECT_NE(scene.FindObjectOfType<LevelTransitionPanel>(true), nullptr);
    auto* summary = scene.FindObjectOfType<LevelSummaryPanel>(true);
    ASSERT_NE(summary, nullptr);
    // One check for all six references, so a failure says that a binding is missing but not which
    // one.
    EXPECT_TRUE(summary->multiplyCurrencyButton && summary->declineCurrencyButton && summary->buttonText &&
                summary->currencyCounter && summary->currencyAnimation &&
                summary->multiplyCurrencyButtonGroup);
    auto* rate = scene.FindObjectOfType<RatePanel>(true);
    ASSERT_NE(rate, nullptr);
    // The stars are bound as a list, so their number is checked where the other fields only need
    // to be set.
    EXPECT_EQ(rate->stars.size(), 5u);
    EXPECT_TRUE(rate->rateSubmitButton && rate->rateDeclineButton);

    // Fatal, because the next line goes through the button.
    ASSERT_TRUE(home->playButton);
    // The click is invoked directly, without pointer input. Exactly one request must have been
    // counted after the step: none means the button is not wired, two that it is wired twice.
    home->playButton->OnClick().Invoke();
    runtime.Step();
    EXPECT_EQ(Count("LevelStartRequested"), 1u);
}

// A behaviour's parameters in a layout land in its component's described fields.
TEST_F(ScreenBuilderTest, BehavioursTakeTheirComponentsFieldsFromTheLayout) {
    ScreenSettings settings;
    settings.canvases = {{"Screens", 0, {"summary", "fake_ad"}, {}}};
    settings.LoadLayouts(ScreenBindings::Frame());
    Scene& scene = runtime.ActiveScene();
    ScreenBuilder builder(scene, settings, ScreenBindings::Frame(), {"ads"});
    RectTransform& safeArea = builder.Canvas("Screens", 0);
    for (const ScreenLayout& layout : settings.canvases[0].layouts)
        ASSERT_NE(builder.Build(safeArea, layout), nullptr) << layout.file;

    auto* shake = scene.FindObjectOfType<UIShakeAnimation>(true);
    ASSERT_NE(shake, nullptr);
    // Exact comparison is fine here, as 30 and 3 have exact float values.
    EXPECT_EQ(shake->speed, 30.0f);
    EXPECT_EQ(shake->limit, 3.0f);
    EXPECT_TRUE(shake->autoPlay);

    // A set of pairs, so it tells which combinations are offered and not how many buttons offer
    // them. Two buttons with the same type and result would count once.
    std::set<std::pair<AdType, AdResult>> outcomes;
    for (const FakeAdButton* button : scene.FindObjectsOfType<FakeAdButton>(true))
        outcomes.emplace(button->adType, button->adResult);
    const std::set<std::pair<AdType, AdResult>> expected = {{AdType::Interstitial, AdResult::Watched},
                                                            {AdType::Rewarded, AdResult::Watched},
                                                            {AdType::Rewarded, AdResult::Skipped},
                                                            {AdType::Rewarded, AdResult::NotReady}};
    // Equality works both ways: a missing combination fails, and so does an extra one, such as a
    // skipped interstitial.
    EXPECT_EQ(outcomes, expected);
}

}  // namespace
}  // namespace ck
