// The members' control components: every one answers a level start; the victory sequence runs once.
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

TEST(ThirdPersonUserControlTest, EveryControlAnswersALevelStartInCreationOrder) {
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
    EXPECT_EQ(ThirdPersonUserControl::Instance.Get(), members[2]->GetComponent<ThirdPersonUserControl>());
    members[1]->SetActive(false);  // an inactive member still listens

    StartTrace trace;
    LevelStartRequested(4).Invoke();
    EXPECT_EQ(trace.seen, (std::vector<std::string>{"ScoreAdded 0", "LevelStarted 4", "ScoreAdded 0",
                                                    "LevelStarted 4", "ScoreAdded 0", "LevelStarted 4"}));

    runtime.ActiveScene().Destroy(*members[0]);
    runtime.Step();
    trace.seen.clear();
    LevelStartRequested(4).Invoke();
    EXPECT_EQ(trace.seen.size(), 4u) << "a destroyed control stops listening";
}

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
    StepFor(0.9f);
    EXPECT_TRUE(finished.empty());
    StepFor(1.0f);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].result, LevelResult::Completed);
    EXPECT_EQ(trace.seen, (std::vector<std::string>{"ScoreAdded 100"}));
    EXPECT_EQ(Plays("victory"), 1);

    control.Init(0, false);
    EXPECT_FALSE(control.victory);
    EXPECT_FALSE(control.victorySparkles->GetGameObject().ActiveSelf());
    EXPECT_EQ(control.animator->CurrentState(), "Grounded");
}

TEST_F(ThirdPersonUserControlSceneTest, ThrownMembersAnswerUntilTheyLeaveTheScene) {
    Build();
    HomePanelRush::isShown = false;
    character().SetPoints(4);
    character().SetPoints(1);
    StartTrace trace;
    LevelStartRequested(0).Invoke();
    EXPECT_EQ(trace.seen.size(), 8u) << "three thrown members and the one left";
    StepFor(character().thrownLifetime + 0.1f);
    trace.seen.clear();
    LevelStartRequested(0).Invoke();
    EXPECT_EQ(trace.seen.size(), 2u);
}

}  // namespace
}  // namespace ck
