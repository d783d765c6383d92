// The members' control components: one level start is answered once, however many members there are;
// the victory sequence runs once.
#include "game/runner/third_person_user_control.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "tests/game/runner/runner_fixture.h"

namespace ck {
namespace {

using testing::RunnerFixture;

// The ScoreAdded and LevelStarted deliveries, in order.
class StartTrace {
public:
    // Both listeners write to one list, so the order between the two event types is kept as well
    // as their number. They capture this, so the object must stay in place while they are
    // subscribed.
    StartTrace() {
        subscriptions += ScoreAdded::AddListener(
            this, [this](const ScoreAdded& e) { seen.push_back("ScoreAdded " + std::to_string(e.Score)); });
        subscriptions += LevelStarted::AddListener(this, [this](const LevelStarted& e) {
            seen.push_back("LevelStarted " + std::to_string(e.LevelIndex) + (e.Restart ? " restart" : ""));
        });
    }
    std::vector<std::string> seen;
    Subscriptions subscriptions;
};

// Works in a bare scene instead of the runner's, so that the number of controls can be brought
// down to none and up again.
TEST(ThirdPersonUserControlTest, OneLevelStartIsAnsweredOnceWhateverMembersComeAndGo) {
    Runtime runtime;
    runtime.RegisterScene(0, "controls", [](Scene&) {});
    runtime.LoadScene(0);
    std::vector<GameObject*> members;
    for (const char* name : {"first", "second", "third"}) {
        GameObject& go = runtime.ActiveScene().CreateGameObject(name);
        go.AddComponent<Animator>();
        go.AddComponent<ThirdPersonCharacter>();
        go.AddComponent<ThirdPersonUserControl>();
        members.push_back(&go);
    }
    // Instance refers to the control added last, here the third.
    EXPECT_EQ(ThirdPersonUserControl::Instance.Get(), members[2]->GetComponent<ThirdPersonUserControl>());
    // Switched off but not destroyed, so that once the first is gone an inactive control is the
    // oldest one left.
    members[1]->SetActive(false);

    // Compared as a whole list: a second answer, a missing one or the reverse order would each
    // fail.
    const std::vector<std::string> once{"ScoreAdded 0", "LevelStarted 4"};
    StartTrace trace;
    LevelStartRequested(4).Invoke();
    EXPECT_EQ(trace.seen, once) << "three controls";

    // The oldest gone, then the inactive one left as the oldest, then none at all.
    runtime.ActiveScene().Destroy(*members[0]);
    runtime.Step();
    // Without clearing, the answer to the earlier start would still be in the list and look like a
    // second one.
    trace.seen.clear();
    LevelStartRequested(4).Invoke();
    EXPECT_EQ(trace.seen, once) << "the oldest destroyed";

    runtime.ActiveScene().Destroy(*members[1]);
    runtime.ActiveScene().Destroy(*members[2]);
    runtime.Step();
    trace.seen.clear();
    LevelStartRequested(4).Invoke();
    EXPECT_TRUE(trace.seen.empty()) << "no control, no answer";

    GameObject& late = runtime.ActiveScene().CreateGameObject("late");
    // Added without an Animator or a ThirdPersonCharacter: the control alone is enough to answer a
    // start.
    late.AddComponent<ThirdPersonUserControl>();
    LevelStartRequested(5).Invoke();
    EXPECT_EQ(trace.seen, (std::vector<std::string>{"ScoreAdded 0", "LevelStarted 5"})) << "a new control";
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share a suite name.
class ThirdPersonUserControlSceneTest : public RunnerFixture {};

TEST_F(ThirdPersonUserControlSceneTest, SecondVictoryDoesNothing) {
    Build();
    HomePanelRush::isShown = false;
    ThirdPersonUserControl& control = *character().team[0]->thirdPersonUserControl;
    StartTrace trace;
    control.Victory();
    control.Victory();
    EXPECT_TRUE(control.victory);
    EXPECT_TRUE(control.victorySparkles->GetGameObject().ActiveSelf());
    EXPECT_TRUE(control.animator->GetBool("Dance4"));
    // The finish is delayed: none has come 0.9 s after the victory, and exactly one has come by
    // 1.9 s, though Victory was called twice.
    StepFor(0.9f);
    EXPECT_TRUE(finished.empty());
    StepFor(1.0f);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].result, LevelResult::Completed);
    // The 100 points are given once for both calls, and no level start is mixed in.
    EXPECT_EQ(trace.seen, (std::vector<std::string>{"ScoreAdded 100"}));
    EXPECT_EQ(Plays("victory"), 1);

    // Init undoes what Victory set: the flag, the sparkles and the dance, with the Animator back
    // in its grounded state.
    control.Init(0, false);
    EXPECT_FALSE(control.victory);
    EXPECT_FALSE(control.victorySparkles->GetGameObject().ActiveSelf());
    EXPECT_EQ(control.animator->CurrentState(), "Grounded");
}

TEST_F(ThirdPersonUserControlSceneTest, ThrownMembersDoNotMultiplyTheLevelStart) {
    Build();
    HomePanelRush::isShown = false;
    character().SetPoints(4);
    // Going from 4 points to 1 throws three members, which are still in the scene with their
    // controls when the start is sent.
    character().SetPoints(1);
    const std::vector<std::string> once{"ScoreAdded 0", "LevelStarted 0"};
    StartTrace trace;
    LevelStartRequested(0).Invoke();
    EXPECT_EQ(trace.seen, once) << "three thrown members and the one left";
    // Waits 0.1 s past the lifetime of a thrown member, so that the second start meets only the
    // one that stayed.
    StepFor(character().thrownLifetime + 0.1f);
    trace.seen.clear();
    LevelStartRequested(0).Invoke();
    EXPECT_EQ(trace.seen, once) << "after the thrown members left the scene";
}

}  // namespace
}  // namespace ck
