// The bot steers with the arrow keys towards what it sees ahead: the gate, or the smallest group.
#include "game/runner/runner_bot.h"

#include <array>

#include <gtest/gtest.h>

#include "game/runner/pick_up.h"
#include "tests/game/runner/runner_fixture.h"

namespace ck {
namespace {

using testing::RunnerFixture;

class RunnerBotTest : public RunnerFixture {
protected:
    // Clears the generated track and puts a gate (lane, or -1 for none) at z = 20 and a wave (sizes
    // by lane, or none) at z = 20 + waveGap.
    void Track(int gateLane, std::array<int, 3> wave, float waveGap) {
        for (auto& ref : manager().tileTrack) {
            ref->pickGood->GetGameObject().SetActive(false);
            for (auto& group : ref->pickBad)
                group->GetGameObject().SetActive(false);
        }
        if (gateLane >= 0) {
            Tile& gate = LaidOutTile(0, {0.0f, 0.0f, 20.0f});
            gate.pickGood->GetTransform().SetLocalPosition({3.0f * gateLane - 3.0f, 0.0f, 0.0f});
            manager().tileTrack.push_back(&gate);
        }
        if (wave[0] > 0) {
            Tile& tile = LaidOutTile(5, {0.0f, 0.0f, 20.0f + waveGap});
            for (int lane = 0; lane < 3; ++lane) {
                PickUp& group = *tile.pickBad[static_cast<std::size_t>(lane)];
                group.modifier = -wave[static_cast<std::size_t>(lane)];
                group.GetTransform().SetLocalPosition({MainCharacter::LaneX(lane), 0.0f, 0.0f});
            }
            manager().tileTrack.push_back(&tile);
        }
    }
};

TEST_F(RunnerBotTest, HeadsForTheGateOrTheSmallestGroup) {
    struct Case {
        int gateLane;
        std::array<int, 3> wave;
        float waveGap;
        int lane;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, 0, 0},                          // a gate alone
        {2, {0, 0, 0}, 0, 2},  {-1, {9, 2, 5}, 0, 1},  // a wave alone: the smallest group
        {-1, {3, 6, 1}, 0, 2}, {1, {9, 9, 2}, 10, 1},  // the gate first; the wave's lane is next to it
        {0, {9, 9, 2}, 10, 2},  // the wave's lane is two lanes from the gate: line up for the wave
        {0, {9, 9, 2}, 30, 0},  // unless the wave is well behind the gate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gate " << c.gateLane << ", gap " << c.waveGap);
        Build();
        HomePanelRush::isShown = false;  // the crowd stands; the keys still steer
        Step(12);                        // the track is laid
        Track(c.gateLane, c.wave, c.waveGap);
        scene().CreateGameObject("Bot").AddComponent<RunnerBot>();
        const int markers = static_cast<int>(manager().dynamicLevel->GetTransform().ChildCount());
        Step(20);
        EXPECT_EQ(character().lane, c.lane);
        EXPECT_EQ(static_cast<int>(manager().dynamicLevel->GetTransform().ChildCount()) - markers,
                  std::abs(c.lane - 1))
            << "one key tap per lane";
    }
}

}  // namespace
}  // namespace ck
