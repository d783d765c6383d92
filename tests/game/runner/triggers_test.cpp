// The track's trigger zones act on crowd members only (the finish on anything); the camera rig.
#include <string>

#include <gtest/gtest.h>

#include "game/runner/finish_line_trigger.h"
#include "game/runner/lane_change_trigger.h"
#include "game/runner/lane_follow_1st_dude.h"
#include "game/runner/speed_change_trigger.h"
#include "tests/game/runner/runner_fixture.h"

namespace ck {
namespace {

using testing::RunnerFixture;

// Drives real colliders and stepped frames through a built runner level instead of calling the
// trigger components by hand. One test carries a body along z through a single zone and reads the
// effect off the crowd, the speed or the played sounds. The other moves the crowd's head to
// another lane and compares the camera rig's position with it. Both rebuild the level for each
// case, so no lane, speed or rig offset carries over.
class TriggersTest : public RunnerFixture {};

TEST_F(TriggersTest, ZonesReactToWhatEntersThem) {
    enum class Zone { Lane, Speed, Finish };
    struct Case {
        Zone zone;
        bool member;  // else a body that is not a crowd member
    };
    const Case cases[] = {{Zone::Lane, true},
                          {Zone::Lane, false},
                          {Zone::Speed, true},
                          {Zone::Speed, false},
                          {Zone::Finish, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zone " << int(c.zone) << (c.member ? ", member" : ", stray"));
        // Plays are counted per case: a victory sound left from an earlier pass would spoil the
        // finish check.
        audio->ClearPlays();
        GameManager::gameOn = true;
        Build();
        HomePanelRush::isShown = false;

        GameObject& zone = scene().CreateGameObject("Zone");
        zone.SetLayer(RunnerLayers::Track);
        zone.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        if (c.zone == Zone::Lane) zone.AddComponent<LaneChangeTrigger>().laneTarget = 0;
        if (c.zone == Zone::Speed) zone.AddComponent<SpeedChangeTrigger>().speedMultiplierTarget = 0.5f;
        if (c.zone == Zone::Finish) zone.AddComponent<FinishLineTrigger>();
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({12.0f, 3.0f, 0.5f});

        // The member is the crowd's first one. The stray gets the crowd layer and a kinematic body
        // too, so the layer alone can't be what tells them apart.
        GameObject* entrant = &character().team[0]->GetGameObject();
        if (!c.member) {
            entrant = &scene().CreateGameObject("Stray");
            entrant->SetLayer(RunnerLayers::Crowd);
            entrant->AddComponent<Rigidbody>().SetIsKinematic(true);
            entrant->AddComponent<SphereCollider>().SetRadius(0.3f);
        }
        // Steps of 0.2 are shorter than the zone's depth of 0.5 (z 4.75 to 5.25), so the entrant
        // can't jump over it: it stops at about 4.8, 5.0 and 5.2.
        for (float z = 3.0f; z <= 7.0f; z += 0.2f) {
            entrant->GetTransform().SetPosition({0.0f, 0.5f, z});
            Step();
        }
        // For a stray the first member's lane and the crowd's speed are still what is read, so a
        // zone that reacts to the wrong body shows up here. The finish must sound exactly once,
        // though the entrant spends several steps inside.
        const bool reacted = c.zone == Zone::Lane    ? character().team[0]->lane == 0
                             : c.zone == Zone::Speed ? character().speedMultipier == 0.5f
                                                     : Plays("victory") == 1;
        EXPECT_EQ(reacted, c.member || c.zone == Zone::Finish);
    }
}

TEST_F(TriggersTest, CameraRigFollowsTheHeadSidewaysOnlyWithFollowX) {
    for (bool followX : {true, false}) {
        SCOPED_TRACE(followX);
        Build();
        LaneFollow1stDude& rig = *character().camFollowScript;
        rig.followX = followX;
        // The rig starts at x 7, away from the head, so following and staying put give different
        // results; y 2 must survive in both.
        rig.GetTransform().SetPosition({7.0f, 2.0f, 0.0f});
        character().lane = 2;
        character().team[0]->lane = 2;
        StepFor(1.0f);
        const glm::vec3 head = character().HeadPos();
        const glm::vec3 at = rig.GetTransform().Position();
        // Without a real sideways move of the head the x comparison would prove little.
        ASSERT_GT(head.x, 1.0f);
        EXPECT_FLOAT_EQ(at.x, followX ? head.x : 7.0f);
        EXPECT_FLOAT_EQ(at.y, 2.0f);
        EXPECT_FLOAT_EQ(at.z, head.z);
    }
}

}  // namespace
}  // namespace ck
