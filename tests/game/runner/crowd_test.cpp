// The crowd's pass: every started member run once a frame (thrown ones too), none while inactive.
#include "game/runner/crowd.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "game/runner/runner_pose.h"
#include "tests/game/runner/runner_fixture.h"

namespace ck {
namespace {

using testing::RunnerFixture;

class CrowdTest : public RunnerFixture {
protected:
    Crowd& crowd() { return *character().GetComponent<Crowd>(); }

    struct Seen {
        Ref<MainMember> member;
        float z, clock;
    };
    static Seen Look(MainMember& m) {
        return {&m, m.GetTransform().Position().z, m.GetComponent<Animator>()->NormalizedTime()};
    }
    // One frame: each member moved on and its clock ran exactly once (or, inactive, not at all).
    void ExpectOneFrame(const std::vector<Seen>& before, const std::vector<bool>& runs) {
        const float dt = Time::DeltaTime();
        for (std::size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(i);
            MainMember& m = *before[i].member;
            const Animator& animator = *m.GetComponent<Animator>();
            const float dz = runs[i] ? character().speedBase * dt : 0.0f;
            const float dclock = runs[i] ? dt * animator.Speed() / animator.CurrentStateLength() : 0.0f;
            EXPECT_NEAR(m.GetTransform().Position().z - before[i].z, dz, 1e-4f);
            EXPECT_NEAR(animator.NormalizedTime() - before[i].clock, dclock, 1e-5f);
        }
    }
};

TEST_F(CrowdTest, RunsEveryStartedMemberOnceAFrameThrownOnesTooAndNoneWhileInactive) {
    Build();
    character().SetPoints(4);
    Step();
    const Ref<MainMember> thrown = character().team[0];
    character().SetPoints(3);  // the front one is thrown and keeps running
    Step();
    ASSERT_TRUE(thrown);
    EXPECT_EQ(crowd().Size(), 4u);
    EXPECT_EQ(thrown->GetGameObject().GetComponentInChildren<RunnerPose>(true)->CurrentMode(),
              RunnerPose::Mode::Fall);

    std::vector<Seen> seen{Look(*thrown)};
    for (const auto& m : character().team)
        seen.push_back(Look(*m));
    Step();
    ExpectOneFrame(seen, {true, true, true, true});

    GameObject& resting = character().team[1]->GetGameObject();
    resting.SetActive(false);
    EXPECT_EQ(crowd().Size(), 3u);
    for (auto& s : seen)
        s = Look(*s.member);
    Step();
    ExpectOneFrame(seen, {true, true, false, true});

    resting.SetActive(true);
    EXPECT_EQ(crowd().Size(), 4u);
    for (auto& s : seen)
        s = Look(*s.member);
    Step();
    ExpectOneFrame(seen, {true, true, true, true});

    // A destroyed member leaves the pass at the end of its frame.
    scene().Destroy(resting);
    Step();
    EXPECT_EQ(crowd().Size(), 3u);
}

}  // namespace
}  // namespace ck
