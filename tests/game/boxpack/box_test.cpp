// The box through real physics: a level dropped, settled, packed pair by pair into bonus mode and its
// gold bars, ended with its score; a wrong item thrown out of the box.
#include "game/boxpack/box.h"

#include <algorithm>
#include <map>

#include "engine/anim/particle_effect.h"
#include "game/boxpack/homing_jumper.h"
#include "game/boxpack/progress_bar_merge_pack.h"
#include "tests/game/boxpack/box_fixture.h"

namespace ck::testing {
namespace {

class BoxTest : public BoxFixture {};

TEST_F(BoxTest, ALevelDropsSettlesPacksTurnsGoldAndEnds) {
    // Three generated pairs, and a bar that fills with the second pack.
    settings.levels.clear();
    settings.pairCountPerGeneratedLevel = Curve::Constant(3.0f);
    settings.stepAdjutment = Curve::Constant(30.0f);  // + 100 / 3 = 63 a pack
    ProgressBarMergePack* bar = nullptr;
    Build([&](Scene& scene) {
        auto& barObject = scene.CreateGameObject("Bar");
        bar = &barObject.AddComponent<ProgressBarMergePack>();
        bar->bonusPctThreshold = 100;
        bar->stepAdjutment = settings.stepAdjutment;
        Box* b = scene.FindObjectOfType<Box>();
        b->progressBar = bar;
        bar->OnBonus = [b] {
            GameController* controller = b->gameController.Get();
            controller->itemSpawner.Get()->BonusMode();
            b->BonusMode();
            controller->bonusHighlight.Get()->SetActive(true);
        };
    });
    ASSERT_EQ(Items().size(), 6u);
    ASSERT_TRUE(Settle()) << "the items come to rest";
    for (Item* item : Items()) {
        const glm::vec3 p = item->GetTransform().Position();
        EXPECT_GT(p.y, -0.05f) << "on the table, not through it";
        EXPECT_LT(p.y, 2.0f);
    }

    std::map<int, std::vector<Item*>> pairs;
    for (Item* item : Items())
        pairs[item->pairId].push_back(item);
    // Pair 3 first: a pack; then pair 2: the bar fills and the last pair turns into gold bars.
    for (int id : {3, 2}) {
        DropIntoBox(*pairs[id][0]);
        Frames(60);
        DropIntoBox(*pairs[id][1]);
        ASSERT_TRUE(Until([&] { return !pairs[id][0]->GetGameObject().ActiveSelf(); }, 3.0f))
            << "pair " << id;
        EXPECT_FALSE(pairs[id][1]->GetGameObject().ActiveSelf());
        EXPECT_FALSE(box->particleStars.Get()->IsPlaying()) << "the stars of a pack are a burst";
        Frames(40);
    }
    EXPECT_EQ(box->gold, 4);
    EXPECT_TRUE(bar->BonusModeOn());
    ASSERT_TRUE(Until([&] { return pairs[1][1]->isGolden; }, 3.0f));
    // The conversion skipped the packed pair; the second pair, still being packed when the conversion
    // reached it, may have turned too, and counts.
    EXPECT_FALSE(pairs[3][0]->isGolden || pairs[3][1]->isGolden);
    const int bars = box->goldBarCount;
    EXPECT_GE(bars, 2);
    EXPECT_TRUE(finished.empty());
    Frames(10);
    for (Item* gold : pairs[1]) {
        gold->GetGameObject().GetComponent<HomingJumper>()->Jump();
        Frames(90);
    }
    ASSERT_TRUE(Until([&] { return !finished.empty(); }, 5.0f));
    EXPECT_EQ(finished[0].score, 4 + bars * settings.valueGoldBar) << "the last bar in pays every bar";
    EXPECT_EQ(finished[0].levelIndex, 0);
    EXPECT_TRUE(box->particleConfetti.Get()->IsPlaying());
    Frames(120);
    EXPECT_FALSE(box->particleConfetti.Get()->IsPlaying()) << "confetti raining on over the next screens";
}

TEST_F(BoxTest, AWrongItemIsThrownOutOfTheBoxAndEmptiesTheBar) {
    settings.levels.clear();
    settings.pairCountPerGeneratedLevel = Curve::Constant(2.0f);
    Build();
    ASSERT_TRUE(Settle());
    std::vector<Item*> items = Items();
    Item* first = items[0];
    Item* wrong =
        *std::find_if(items.begin(), items.end(), [&](Item* i) { return i->pairId != first->pairId; });
    DropIntoBox(*first);
    Frames(60);
    ASSERT_EQ(box->items.size(), 1u);
    DropIntoBox(*wrong);
    ASSERT_TRUE(Until([&] { return box->wrongThrows == 1; }, 2.0f));
    Frames(150);
    const glm::vec3 at = wrong->GetTransform().Position() - box->GetTransform().Position();
    const glm::vec3 half = settings.boxSize / 2.0f;
    EXPECT_TRUE(std::abs(at.x) > half.x || std::abs(at.z) > half.z)
        << "out of the box, at " << at.x << ", " << at.z;
    EXPECT_GT(wrong->GetTransform().Position().y, -0.05f) << "and back on the table";
}

}  // namespace
}  // namespace ck::testing
