// The level transition: what starts it, the order of what it raises, and the first hide that raises
// nothing.
#include "game/ui/level_transition_panel.h"

#include <functional>
#include <string>
#include <vector>

#include "tests/game/ui/level_end_fixture.h"

namespace ck {
namespace {

// The tests put a transition panel on the shared level-end fixture, then compare its visibility
// and the events recorded by the fixture. One panel serves the whole table of cases, so each case
// has to end with the panel hidden again and begin with empty records.
class LevelTransitionTest : public testing::LevelEndTest {
protected:
    // Serves both as the filter given to Only and as the exact sequence a full transition must
    // produce, so the order of the entries matters.
    const std::vector<std::string> kRaised = {"LevelTransitionStarted", "PauseToggled",
                                              "LevelTransitionFinished"};
};

TEST_F(LevelTransitionTest, TheFirstHideRaisesNothing) {
    LevelTransitionPanel& panel = MakePanel<LevelTransitionPanel>("Transition");
    Settle();
    EXPECT_TRUE(IsHidden(panel));
    EXPECT_FALSE(panel.WasShown());
    EXPECT_TRUE(Only(kRaised).empty());
}

TEST_F(LevelTransitionTest, ClosesAndOpensOnTheEventsThatEndALevel) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        bool starts;
    };
    const Case cases[] = {
        {"summary finished", [] { LevelSummaryFinished().Invoke(); }, true},
        {"revive declined", [] { ReviveDeclined().Invoke(); }, true},
        {"level exited", [] { LevelFinished(2, LevelResult::Exited, 0, 0, 0).Invoke(); }, true},
        {"level completed", [] { LevelFinished(2, LevelResult::Completed, 0, 0, 0).Invoke(); }, false},
        {"level failed", [] { LevelFinished(2, LevelResult::Failed, 0, 0, 0).Invoke(); }, false},
    };
    LevelTransitionPanel& panel = MakePanel<LevelTransitionPanel>("Transition");
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearRecords();
        c.raise();
        // Checked before any frame runs: a starting event makes the panel visible within the call
        // itself.
        EXPECT_EQ(IsHidden(panel), !c.starts);
        // Closed after 0.25 s, open again after another 0.25 s.
        Frames(5);
        EXPECT_EQ(Only(kRaised),
                  c.starts ? std::vector<std::string>{"LevelTransitionStarted"} : std::vector<std::string>{});
        EXPECT_FALSE(IsShown(panel)) << "it never waits for input";
        // Opening needs five frames of 0.05 s; the sixth is a margin, so the next case meets a
        // hidden panel.
        Frames(6);
        EXPECT_TRUE(IsHidden(panel));
        EXPECT_EQ(Only(kRaised), c.starts ? kRaised : std::vector<std::string>{});
        // The single PauseToggled carries false, so the transition lifts a pause.
        EXPECT_EQ(paused, c.starts ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

}  // namespace
}  // namespace ck
