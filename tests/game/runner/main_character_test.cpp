// The crowd: formation when Points change, lane changes, the end of a level, progress and restart.
#include "game/runner/main_character.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/platform/publisher_analytics.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/slider.h"
#include "game/runner/finish_line_trigger.h"
#include "game/runner/lane_change_trigger.h"
#include "game/runner/lane_follow_1st_dude.h"
#include "game/runner/slider_progress.h"
#include "game/runner/throw_member.h"
#include "tests/game/runner/runner_fixture.h"

namespace ck {
namespace {

using testing::RunnerFixture;

// Drives a built runner scene frame by frame and checks the crowd through its state and through
// what the fixture records: finished levels, played clips and publisher calls. Settings have to be
// changed before Build, which creates the scene from them, and Markers reads the built level, so
// it needs Build too. The tests steer two static flags: with HomePanelRush::isShown false the
// crowd stops running forward while lane changes still work, and GameManager::gameOn goes false
// when a level ends. Refs to members and tiles turn false once their objects are destroyed, which
// is how removal is checked.
std::vector<LaneChangeTrigger*> Markers() {
    return GameManager::instance->dynamicLevel->GetComponentsInChildren<LaneChangeTrigger>();
}

class MainCharacterTest : public RunnerFixture {};

TEST_F(MainCharacterTest, NoPointsLeftKeepsOneMemberShowsZeroAndFailsOnce) {
    // A negative total ends up like zero: SetPoints(-5) must give Points() 0 and the label "0",
    // with one member still in the team.
    for (int points : {0, -5}) {
        SCOPED_TRACE(points);
        finished.clear();
        // The round before ended its level and left this false, so it is set again before the next
        // scene is built.
        GameManager::gameOn = true;
        Build();
        // Drops anything reported while building, so the one call counted below belongs to the
        // failure.
        publisher->ClearCalls();
        character().SetPoints(3);
        character().SetPoints(points);
        EXPECT_EQ(character().Points(), 0);
        EXPECT_EQ(character().team.size(), 1u);
        EXPECT_EQ(character().count->Text(), "0");
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].result, LevelResult::Failed);
        EXPECT_EQ(Plays("defeat"), 1);
        EXPECT_FALSE(GameManager::gameOn);
        EXPECT_FALSE(character().GetGameObject().ActiveSelf());
        ASSERT_EQ(publisher->Calls().size(), 1u);
        EXPECT_FALSE(publisher->Calls()[0].levelComplete);
        character().SetPoints(0);
        EXPECT_EQ(finished.size(), 1u) << "a level ends once";
        // Plays counts over the whole recording, so without this the second round would find two
        // "defeat" clips.
        audio->ClearPlays();
    }
}

TEST_F(MainCharacterTest, ShrinkingThrowsTheFrontMembersAndReformsTheFront) {
    Build();
    // Keeps the crowd standing, so the long wait below does not carry it into gates or groups that
    // would change its size.
    HomePanelRush::isShown = false;
    character().SetPoints(4);
    // A copy, so the old order can still be indexed after SetPoints has changed the team itself.
    const auto before = character().team;
    character().SetPoints(2);

    ASSERT_EQ(character().team.size(), 2u);
    // Going from 4 to 2 takes indices 0 and 1 off the front; old members 2 and 3 move up to 0 and
    // 1 and take the sideways offsets of those slots, 0 and 1.
    EXPECT_EQ(character().team[0], before[2]);
    EXPECT_EQ(character().team[1], before[3]);
    EXPECT_EQ(character().team[0]->posXdelta, 0.0f);
    EXPECT_EQ(character().team[1]->posXdelta, 1.0f);
    for (int i : {0, 1}) {
        GameObject& thrown = before[static_cast<std::size_t>(i)]->GetGameObject();
        EXPECT_FALSE(thrown.GetComponent<Collider>()->Enabled());
        EXPECT_FALSE(RunnerBody(thrown)->IsKinematic());
        EXPECT_TRUE(thrown.GetComponent<Animator>()->GetBool("Fall"));
    }
    EXPECT_EQ(character().count->Text(), "2");

    // Thrown members leave the scene a while later instead of piling up for the whole session.
    StepFor(character().thrownLifetime - 0.1f);
    // The two waits bracket the limit: the first ends about 0.1 s before thrownLifetime, the
    // second about 0.1 s after it. The members still in the team must outlive both.
    EXPECT_TRUE(before[0] && before[1]);
    StepFor(0.2f);
    EXPECT_FALSE(before[0] || before[1]);
    EXPECT_TRUE(before[2] && before[3]);
}

TEST_F(MainCharacterTest, LaneButtonsAlwaysPlaceAMarkerAndPlayFeedback) {
    struct Case {
        int from;
        bool left;
        int to;
    };
    // The first two cases push against the outer lanes: from lane 0 a left move stays at 0, and
    // from lane 2 a right move stays at 2, yet a marker and a clip are still expected.
    const Case cases[] = {{0, true, 0}, {2, false, 2}, {1, true, 0}, {1, false, 2}};
    Build();
    HomePanelRush::isShown = false;
    for (const Case& c : cases) {
        character().lane = c.from;
        // The cases share one scene, so markers and clips add up and each case compares with the
        // counts taken just before its move.
        const std::size_t markers = Markers().size();
        const int clips = Plays("lane_change");
        c.left ? character().MoveLeft() : character().MoveRight();
        EXPECT_EQ(character().lane, c.to);
        const auto now = Markers();
        ASSERT_EQ(now.size(), markers + 1);
        // The newest marker is taken to be the last child found. It must lie half a unit ahead of
        // the head, so that the front member still has to reach it.
        EXPECT_EQ(now.back()->laneTarget, c.to);
        EXPECT_FLOAT_EQ(now.back()->GetTransform().Position().z, character().HeadPos().z + 0.5f);
        EXPECT_EQ(Plays("lane_change"), clips + 1);
    }
}

TEST_F(MainCharacterTest, ArrowKeysSteerOnlyWhereTheTileAllowsIt) {
    Build();
    HomePanelRush::isShown = false;
    ScriptedInput keys;
    keys.TapKey(Key::Right);
    Step(2);
    EXPECT_EQ(character().lane, 2);
    EXPECT_EQ(Markers().size(), 1u);

    // The head stands on the first tile.
    ASSERT_EQ(manager().GetTileOverDistance(character().HeadPos().z), manager().tileTemplate.Get());
    // The check above matters because the template itself is the first tile of the track, so
    // clearing its flag blocks steering right where the head stands. The left tap then leaves lane
    // 2 and adds neither a marker nor a clip to those of the first tap.
    manager().tileTemplate->canChangeLanes = false;
    keys.TapKey(Key::Left);
    Step(2);
    EXPECT_EQ(character().lane, 2);
    EXPECT_EQ(Markers().size(), 1u);
    EXPECT_EQ(Plays("lane_change"), 1);
}

// Counts what enters the finish line, beside its FinishLineTrigger.
class EntryProbe : public Component {
public:
    int entries = 0;
    float firstEntry = -1;

protected:
    void OnTriggerEnter(Collider&) override {
        // The count is compared before it goes up, so only the first entry sees 0 and sets the
        // time; later members leave it alone.
        if (entries++ == 0) firstEntry = Time::TimeSinceStart();
    }
};

TEST_F(MainCharacterTest, SeveralMembersCrossingTheFinishEndTheLevelOnceTwoSecondsLater) {
    Build();
    character().SetPoints(6);
    GameObject& line = scene().CreateGameObject("Finish");
    line.SetLayer(RunnerLayers::Track);
    line.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    line.AddComponent<FinishLineTrigger>();
    auto& probe = line.AddComponent<EntryProbe>();
    auto& box = line.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({12.0f, 3.0f, 1.0f});

    // Has to cover both the run to the line and the two-second delay after the first entry.
    StepFor(3.0f);
    // Shows that several members really entered; with a single entry, the checks for one victory
    // clip and one finish would prove little.
    EXPECT_GE(probe.entries, 3);
    EXPECT_EQ(Plays("victory"), 1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].result, LevelResult::Completed);
    EXPECT_NEAR(finished[0].time - probe.firstEntry, 2.0f, 0.05f);
    EXPECT_FALSE(GameManager::gameOn);
    EXPECT_FALSE(character().GetGameObject().ActiveSelf());
    EXPECT_FALSE(character().camFollowScript->Enabled());
}

TEST_F(MainCharacterTest, ProgressIsTheTileIndexOfTheHeadOverTheLevelLength) {
    // Ten tiles make the expected value easy to read: 0.7 is tile index 7 over a length of 10.
    settings.lvLength = Curve::Constant(10);
    Build();
    // The screens carry the slider; this scene has only the world.
    GameObject& progress = runtime.ActiveScene().CreateGameObject("ProgressSlider");
    progress.AddComponent<Slider>();
    progress.AddComponent<SliderProgress>();
    HomePanelRush::isShown = false;
    Step(10);  // the track reaches past the head
    MainMember& front = *character().team[0];
    // Only the front member is moved, as progress follows the head. With the home flag false it
    // does not run on from z = 63 during the next frame.
    front.GetTransform().SetPosition({front.posXdelta, 0.0f, 63.0f});
    Step();
    EXPECT_NEAR(SliderProgress::instance->slider->Value(), 0.7f, 1e-5f);
}

TEST_F(MainCharacterTest, InitGameRebuildsCrowdAndTrack) {
    Build();
    Step(20);
    character().SetPoints(5);
    character().MoveLeft();
    // Skips the first entry, the tile template, which stays in the track across a restart; the
    // tiles after it must be destroyed.
    const std::vector<Ref<Tile>> oldTrack(manager().tileTrack.begin() + 1, manager().tileTrack.end());
    ASSERT_GT(oldTrack.size(), 5u);
    character().SetPoints(0);
    // After a failure one member remains in the team, and InitGame must replace it rather than
    // reuse it.
    const Ref<MainMember> lastStanding = character().team[0];
    Step(30);

    // Removes the report of the failure, so that the first call read below comes from the restart.
    publisher->ClearCalls();
    manager().InitGame();
    EXPECT_TRUE(GameManager::gameOn);
    EXPECT_TRUE(character().GetGameObject().ActiveSelf());
    EXPECT_TRUE(character().camFollowScript->Enabled());
    ASSERT_EQ(character().team.size(), 1u);
    // At the character's own position, give or take the row jitter.
    const glm::vec3 offset =
        character().team[0]->GetTransform().Position() - character().GetTransform().Position();
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_LE(std::abs(offset.z), 0.2f);
    EXPECT_EQ(character().Points(), 1);
    // Checked before any further frame: the template and one new tile with id 0, while the counter
    // already stands at 1 for the next.
    ASSERT_EQ(manager().tileTrack.size(), 2u);
    EXPECT_EQ(manager().tileTrack[0], manager().tileTemplate);
    EXPECT_EQ(manager().tileTrack[1]->id, 0);
    EXPECT_EQ(manager().tileCounter, 1);
    ASSERT_FALSE(publisher->Calls().empty());
    EXPECT_EQ(publisher->Calls()[0].levelNumber, "0");

    // Destroyed objects leave at the end of a frame, so the old tiles, member and lane marker can
    // only be checked after one step. The same step lays the third tile.
    Step();
    for (const auto& tile : oldTrack)
        EXPECT_FALSE(tile) << "old tiles are destroyed";
    EXPECT_FALSE(lastStanding) << "the last member of the old crowd goes too";
    EXPECT_TRUE(Markers().empty());
    EXPECT_EQ(manager().tileTrack.size(), 3u) << "then one tile a frame";
}

TEST_F(MainCharacterTest, MembersRunOnlyWhileTheLevelIsOnAndTheHomeScreenShown) {
    struct Case {
        bool gameOn, shown, runs;
    };
    // Running needs both flags: each of the last two cases turns off just one, so either alone
    // must stop the crowd.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    Build();
    for (const Case& c : cases) {
        MainMember& member = *character().team[0];
        member.lane = 2;  // sideways moves go on in every case
        GameManager::gameOn = c.gameOn;
        HomePanelRush::isShown = c.shown;
        const glm::vec3 before = member.GetTransform().Position();
        // A single frame per case leaves the member short of lane 2, so there is still sideways
        // movement to see in the last case.
        Step();
        const glm::vec3 after = member.GetTransform().Position();
        EXPECT_GT(after.x, before.x);
        EXPECT_NEAR(after.z - before.z, c.runs ? character().speedBase * Time::DeltaTime() : 0.0f, 1e-4f);
        EXPECT_EQ(member.GetComponent<ThirdPersonCharacter>()->ForwardAmount() > 0.0f, c.runs);
    }
}

}  // namespace
}  // namespace ck
