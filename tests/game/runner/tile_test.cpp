// Tile layout: which ids carry gates, waves and the finish; wave sizes and gate values by crowd size.
#include "game/runner/tile.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/text_mesh.h"
#include "game/runner/pick_up.h"
#include "game/runner/pick_up_member.h"
#include "tests/game/runner/runner_fixture.h"

namespace ck {
namespace {

using testing::RunnerFixture;

// Lays out tiles by id and crowd size and checks what each one carries. The layout test changes
// the manager's wave distance and level length, then sorts every tile into one of these kinds by
// which of its parts are active. The other two set the crowd's points first, because wave sizes
// and gate values are worked out from them when a tile is laid out. Those two also keep the home
// screen hidden, so the crowd stands while they measure.
enum class Kind { Gate, Wave, Finish, Empty };

// An empty reference counts as inactive, so a tile without that pickup needs no separate check.
bool Active(const Ref<PickUp>& p) {
    return p && p->GetGameObject().ActiveSelf();
}

// Besides naming the kind, it checks that the tile's parts agree: enemy groups come as three or
// none, and walls, triggers and the lane lock follow them.
Kind KindOf(const Tile& tile) {
    const bool gate = Active(tile.pickGood);
    const int groups = static_cast<int>(std::count_if(tile.pickBad.begin(), tile.pickBad.end(), Active));
    const bool finish = tile.finishLine->ActiveSelf();
    EXPECT_TRUE(groups == 0 || groups == 3) << "tile " << tile.id;
    EXPECT_LE(int(gate) + int(groups > 0) + int(finish), 1)
        << "tile " << tile.id << " carries one thing at most";
    // Lane walls and wave triggers come exactly with the wave.
    EXPECT_EQ(tile.canChangeLanes, groups == 0) << "tile " << tile.id;
    EXPECT_EQ(tile.laneDelimiters->ActiveSelf(), groups > 0) << "tile " << tile.id;
    EXPECT_EQ(tile.speedBadTriggers->ActiveSelf(), groups > 0) << "tile " << tile.id;
    if (gate) return Kind::Gate;
    if (groups) return Kind::Wave;
    return finish ? Kind::Finish : Kind::Empty;
}

class TileTest : public RunnerFixture {};

TEST_F(TileTest, IdsLayOutGatesWavesAndTheFinish) {
    struct Case {
        int waveDistance;
        float length;
        std::set<int> waves;
    };
    // The waves fit two conditions: id + 1 is a multiple of the distance, and the id is above the
    // distance. With distance 4, id 3 fails the second, which leaves 7 and 11. With length 6, id 8
    // would qualify but lies past the finish.
    const Case cases[] = {
        {3, 12, {5, 8, 11}},  // id 2 is left out: the distance must be below the id
        {4, 12, {7, 11}},
        {0, 12, {}},  // no waves at all, and no division by zero
        {3, 6, {5}},
    };
    Build();
    for (const Case& c : cases) {
        manager().lvWaveDistance = c.waveDistance;
        manager().lvLength = Curve::Constant(c.length);
        // Runs three ids past the finish, to show that tiles beyond it stay empty.
        for (int id = 0; id < static_cast<int>(c.length) + 4; ++id) {
            const Kind expected = id == static_cast<int>(c.length) ? Kind::Finish
                                  : id > c.length                  ? Kind::Empty
                                  : c.waves.count(id)              ? Kind::Wave
                                                                   : Kind::Gate;
            EXPECT_EQ(KindOf(LaidOutTile(id)), expected)
                << "id " << id << ", wave distance " << c.waveDistance;
        }
    }
}

TEST_F(TileTest, WaveSizesFollowTheCrowdAndStopAtFifteen) {
    struct Case {
        int points;
        std::vector<int> sizes;  // sorted
    };
    const Case cases[] = {{40, {15, 15, 20}}, {12, {6, 12, 15}}, {1, {1, 2, 3}}};
    Build();
    HomePanelRush::isShown = false;  // the crowd stands
    for (const Case& c : cases) {
        character().SetPoints(c.points);
        // Relies on id 5 being a wave under the loaded settings, since this test sets no wave
        // distance.
        Tile& tile = LaidOutTile(5);
        Step();  // the groups build themselves before their first frame
        std::vector<int> sizes, built, shown;
        for (const auto& group : tile.pickBad) {
            // A group's modifier is negative, as it takes members away; the sign is turned to
            // compare it with the member count and the label.
            sizes.push_back(-group->modifier);
            built.push_back(
                static_cast<int>(group->GetGameObject().GetComponentsInChildren<PickUpMember>().size()));
            shown.push_back(std::stoi(group->count->Text()));
        }
        // Sorted because the test fixes the three sizes but not which group gets which.
        for (auto* v : {&sizes, &built, &shown})
            std::sort(v->begin(), v->end());
        EXPECT_EQ(sizes, c.sizes) << c.points << " points";
        EXPECT_EQ(built, c.sizes) << c.points << " points";
        EXPECT_EQ(shown, c.sizes) << c.points << " points";
    }
}

TEST_F(TileTest, GateValuesAndPlacesFollowTheCrowd) {
    struct Case {
        int points;
        int largest;
    };
    // The numbers fit the larger of 3 and points / 3 - 1 in whole division: 14 gives 4 - 1 = 3, 15
    // gives 5 - 1 = 4, 30 gives 9, and 1 falls back to 3.
    const Case cases[] = {{9, 3}, {30, 9}, {1, 3}, {14, 3}, {15, 4}};
    Build();
    HomePanelRush::isShown = false;
    for (const Case& c : cases) {
        character().SetPoints(c.points);
        Tile& tile = LaidOutTile(0);
        std::set<int> values;
        std::set<float> xs;
        // Values and places vary from one Init to the next, so many are collected. If nine values
        // are equally likely, the chance that 400 draws miss one is about 9 * (8/9)^400, which is
        // next to nothing.
        for (int i = 0; i < 400; ++i) {
            tile.Init(0);
            values.insert(tile.pickGood->modifier);
            xs.insert(tile.pickGood->GetTransform().LocalPosition().x);
        }
        std::set<int> expected;
        for (int v = 1; v <= c.largest; ++v)
            expected.insert(v);
        // Equal sets prove both sides: no value outside the range turned up, and none inside it is
        // out of reach.
        EXPECT_EQ(values, expected) << c.points << " points";
        EXPECT_EQ(xs, (std::set<float>{-3.0f, 0.0f, 3.0f}));
    }
}

}  // namespace
}  // namespace ck
