// Gates and battles: a gate is used once; a battle trades one member for one enemy every 0.1 s.
#include "game/runner/pick_up.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/render/text_mesh.h"
#include "game/runner/pick_up_member.h"
#include "game/runner/throw_member.h"
#include "tests/game/runner/runner_fixture.h"

namespace ck {
namespace {

using testing::RunnerFixture;

class PickUpTest : public RunnerFixture {
protected:
    // A group standing on the track at `at`, built by its first frame.
    PickUp& Group(int modifier, glm::vec3 at) {
        GameObject& go = scene().CreateGameObject("Group");
        go.SetLayer(RunnerLayers::Track);
        go.GetTransform().SetPosition(at);
        auto& group = go.AddComponent<PickUp>();
        group.modifier = modifier;
        group.memberTemplate = modifier > 0 ? prefabs.gateMember : prefabs.enemyMember;
        Step();
        return group;
    }

    Collider& FrontCollider() { return *character().team[0]->GetComponent<Collider>(); }
};

TEST_F(PickUpTest, BattleTradesOneMemberForOneEnemyEveryTenthOfASecond) {
    struct Case {
        int crowd, enemies;
        int hits, pointsAfter;
        bool won;
    };
    const Case cases[] = {{5, 3, 3, 2, true}, {2, 5, 2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.crowd << " against " << c.enemies);
        finished.clear();
        audio->ClearPlays();
        GameManager::gameOn = true;
        Build();
        HomePanelRush::isShown = false;
        character().SetPoints(c.crowd);
        // A wave tile whose group in the first lane is changed to the case's size before it is built.
        Tile& tile = LaidOutTile(5);
        PickUp& group = *tile.pickBad[0];
        group.modifier = -c.enemies;
        Step();

        group.OnCollision(FrontCollider());
        const float start = Time::TimeSinceStart();
        EXPECT_TRUE(character().isSlowDown);
        EXPECT_EQ(character().speedMultipier, 0.0f);
        EXPECT_FALSE(tile.speedBadTriggers->ActiveSelf());
        EXPECT_FALSE(group.count->GetGameObject().ActiveSelf());
        EXPECT_TRUE(character().smoke->IsPlaying());
        group.OnCollision(FrontCollider());  // more contacts while it runs start nothing

        std::vector<float> hitTimes;
        int hits = 0;
        while (Time::TimeSinceStart() - start < 1.0f) {
            if (Plays("battle_hit") > hits) {
                hits = Plays("battle_hit");
                hitTimes.push_back(Time::TimeSinceStart() - start);
            }
            Step();
        }
        EXPECT_EQ(Plays("battle_hit"), c.hits);
        for (std::size_t i = 1; i < hitTimes.size(); ++i)
            EXPECT_NEAR(hitTimes[i] - hitTimes[i - 1], 0.1f, 1.0f / 60 + 1e-4f);
        EXPECT_EQ(character().Points(), c.pointsAfter);
        int thrown = 0;
        for (auto* enemy : group.GetGameObject().GetComponentsInChildren<PickUpMember>())
            thrown += !enemy->GetComponent<Collider>()->Enabled() &&
                      !RunnerBody(enemy->GetGameObject())->IsKinematic();
        EXPECT_EQ(thrown, c.hits);

        EXPECT_FALSE(character().isSlowDown);
        EXPECT_EQ(character().speedMultipier, 1.0f);
        EXPECT_FALSE(character().smoke->IsPlaying());
        EXPECT_EQ(Plays("battle_won"), c.won ? 1 : 0);
        EXPECT_EQ(Plays("defeat"), c.won ? 0 : 1);
        EXPECT_EQ(finished.size(), c.won ? 0u : 1u);
        EXPECT_TRUE(group.GetGameObject().ActiveSelf()) << "the group stays, its label hidden";
    }
}

TEST_F(PickUpTest, RestartDuringABattleLeavesTheNewCrowdRunning) {
    Build();
    character().SetPoints(20);
    Tile& tile = LaidOutTile(5, {0.0f, 0.0f, 0.0f});
    tile.GetTransform().SetParent(&manager().dynamicLevel->GetTransform());
    PickUp& group = *tile.pickBad[0];
    group.modifier = -15;
    Step();
    group.OnCollision(FrontCollider());
    Step(3);
    ASSERT_TRUE(character().isSlowDown);
    // The revive screen restarts at once: the tile and its battle routine go.
    character().SetPoints(0);
    manager().InitGame();
    Step(2);
    EXPECT_FALSE(character().isSlowDown);
    EXPECT_EQ(character().speedMultipier, 1.0f);
    EXPECT_FALSE(character().smoke->IsPlaying());
}

TEST_F(PickUpTest, GateIsUsedUpByItsFirstContact) {
    struct Case {
        bool byCrowd;
        int gain;
    };
    for (const Case c : {Case{true, 3}, Case{false, 0}}) {
        SCOPED_TRACE(c.byCrowd ? "crowd" : "stray body");
        audio->ClearPlays();
        Build();
        HomePanelRush::isShown = c.byCrowd;
        character().SetPoints(6);
        PickUp& gate = Group(3, {0.0f, 0.0f, 3.0f});
        if (!c.byCrowd) {
            // Something with a body that is not a crowd member, pushed through the gate.
            GameObject& stray = scene().CreateGameObject("Stray");
            stray.SetLayer(RunnerLayers::Crowd);
            stray.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
            stray.AddComponent<Rigidbody>().SetIsKinematic(true);
            stray.AddComponent<SphereCollider>().SetRadius(2.0f);
            for (int i = 0; i < 30; ++i) {
                stray.GetTransform().Translate({0.0f, 0.0f, 0.1f});
                Step();
            }
        }
        StepFor(0.8f);  // the crowd's head passes z = 3, the next gate is at z = 10
        EXPECT_EQ(character().Points(), 6 + c.gain);
        EXPECT_EQ(Plays("crew_add"), 1);
        EXPECT_FALSE(gate.GetGameObject().ActiveSelf());
    }
}

}  // namespace
}  // namespace ck
