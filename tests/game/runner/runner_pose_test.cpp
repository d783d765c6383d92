// Runner figures: posed from their Animator's state, and a thrown runner's figure flies and turns with
// its physics body.
#include "game/runner/runner_pose.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "game/runner/throw_member.h"
#include "tests/game/runner/runner_fixture.h"

namespace ck {
namespace {

// Steps a built runner scene and compares each runner's "Figure", a child of its physics body,
// with that body and with the mode its RunnerPose reports. One test lowers the crowd's points and
// follows the members thrown out of it. The other sets flags on a member's Animator and the shared
// home-screen flag, then watches the figure over many frames. Both reach the figure through the
// same helper.
class RunnerPoseTest : public testing::RunnerFixture {
protected:
    // Returns a reference, so it checks with EXPECT: the ASSERT macros leave by a plain return,
    // which compiles only in void functions.
    static Transform& Figure(const GameObject& runner) {
        Rigidbody* body = RunnerBody(runner);
        EXPECT_NE(body, nullptr);
        Transform* figure = body->GetTransform().Find("Figure");
        EXPECT_NE(figure, nullptr);
        return *figure;
    }
};

TEST_F(RunnerPoseTest, AThrownRunnersFigureFliesAndTurnsWithItsBody) {
    Build();
    character().SetPoints(6);
    Step();
    // Copied before the points drop, because the thrown members are no longer to be found through
    // the team afterwards. Going from 6 points to 3 throws three, taken here as the first three.
    std::vector<Ref<MainMember>> front(character().team.begin(), character().team.begin() + 3);
    character().SetPoints(3);
    StepFor(0.5f);

    for (const auto& ref : front) {
        ASSERT_TRUE(ref);
        const GameObject& runner = ref->GetGameObject();
        Transform& body = RunnerBody(runner)->GetTransform();
        Transform& figure = Figure(runner);
        EXPECT_GT(glm::distance(body.Position(), runner.GetTransform().Position()), 2.0f) << "the body flew";
        EXPECT_LT(glm::distance(figure.Position(), body.Position()), 1e-4f);
        EXPECT_EQ(figure.GetGameObject().GetComponent<RunnerPose>()->CurrentMode(), RunnerPose::Mode::Fall);
        // The head (the top of the figure's mesh) sits where the tumbling body's rotation puts it.
        const glm::vec3 head(0.0f, 1.0f, 0.0f);
        // The body's side is worked out by hand as position plus rotated head offset, the figure's
        // side by its own full transform. They agree only if the figure adds no turn, shift or
        // scale of its own.
        const glm::vec3 expected = body.Position() + body.Rotation() * head;
        EXPECT_LT(glm::distance(figure.TransformPoint(head), expected), 1e-3f);
        // A body still upright would pass the head check without showing that the figure turns, so
        // the tilt is checked too.
        EXPECT_GT(glm::length(body.Rotation() * glm::vec3(0, 1, 0) - glm::vec3(0, 1, 0)), 1e-3f)
            << "the body turned";
    }
}

TEST_F(RunnerPoseTest, PoseFollowsTheAnimatorsState) {
    Build();
    MainMember& member = *character().team[0];
    Animator& animator = *member.GetComponent<Animator>();
    RunnerPose& pose = *Figure(member.GetGameObject()).GetGameObject().GetComponent<RunnerPose>();

    struct Case {
        const char* flag;  // set on the member's Animator; nullptr: none
        bool running;      // the home screen shown, so the crowd runs
        RunnerPose::Mode mode;
    };
    const Case cases[] = {
        {nullptr, true, RunnerPose::Mode::Run},   {nullptr, false, RunnerPose::Mode::Idle},
        {"Fight", true, RunnerPose::Mode::Fight}, {"Dance4", true, RunnerPose::Mode::Dance},
        {"Fall", true, RunnerPose::Mode::Fall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag ? c.flag : (c.running ? "running" : "standing"));
        // Every flag is written in each case, which clears the one left by the case before. A null
        // flag stops at the first operand, so no string_view is compared with a null pointer.
        for (const char* flag : {"Fight", "Dance4", "Fall"})
            animator.SetBool(flag, c.flag && std::string_view(flag) == c.flag);
        HomePanelRush::isShown = c.running;
        // Both start far outside any real height, so the first frame replaces them.
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 30; ++i) {  // more than a stride
            Step();
            const float y = pose.GetTransform().LocalPosition().y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        EXPECT_EQ(pose.CurrentMode(), c.mode);
        if (c.mode == RunnerPose::Mode::Run || c.mode == RunnerPose::Mode::Fight) {
            EXPECT_GT(high - low, pose.bobHeight * 0.5f) << "bounces with its steps";
        }
        // In a fall the figure sits exactly at its body's origin with no rotation of its own, so
        // all the tumbling comes from physics.
        if (c.mode == RunnerPose::Mode::Fall) {
            EXPECT_EQ(high, 0.0f);
            EXPECT_EQ(pose.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
        }
        if (c.mode == RunnerPose::Mode::Idle) {
            EXPECT_LT(high, pose.bobHeight * 0.5f);
        }
    }
}

}  // namespace
}  // namespace ck
