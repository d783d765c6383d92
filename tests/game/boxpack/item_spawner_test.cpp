// The spawner: kinds and colours drawn from pools that refill, pair numbers, ids and drop heights,
// generated levels past the authored ones, and the pace of the gold conversion.
#include "game/boxpack/item_spawner.h"

#include <map>
#include <set>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "game/meta/collectible.h"
#include "tests/game/boxpack/box_fixture.h"

namespace ck::testing {
namespace {

// Builds levels through the shared box fixture and reads the spawned items back in spawn order,
// where the two members of a pair stand next to each other and the pair numbers count down. Tests
// change the settings or the saved level index first and call Build afterwards, since the spawner
// works from them while building. The gold tests also let the items settle, then start the bonus
// conversion and watch it over simulated time.
class ItemSpawnerTest : public BoxFixture {
protected:
    // Three kinds always unlocked, one locked; generated levels of `pairs` pairs.
    void Generated(float pairs) {
        settings.items.resize(4);
        for (int i = 0; i < 4; ++i) {
            settings.items[i].name = "Kind" + std::to_string(i);
            settings.items[i].collectible = i < 3 ? CollectibleType::None : CollectibleType::Currency;
        }
        // Without authored levels every level index counts as generated, so the constant curve
        // alone decides the number of pairs.
        settings.levels.clear();
        settings.pairCountPerGeneratedLevel = Curve::Constant(pairs);
    }
    static std::string Kind(const Item& item) {
        return item.GetGameObject().GetComponent<Collectible>()->UniqueId();
    }
    static std::pair<glm::vec4, glm::vec4> Colors(const Item& item) {
        const auto* renderer = item.GetGameObject().GetComponentInChildren<MeshRenderer>();
        const auto& block = renderer->GetPropertyBlock();
        return {block.GetColor(Material::Color1Id()), block.GetColor(Material::Color2Id())};
    }
};

// Five pairs share three kinds, so the pool has to refill after the third pair; the last two pairs
// reuse kinds.
TEST_F(ItemSpawnerTest, KindsRepeatOnlyAfterEveryUnlockedKindWasUsed) {
    Generated(5.0f);
    Build();
    const std::vector<Item*> items = Items();
    ASSERT_EQ(items.size(), 10u);
    std::set<std::string> firstThree;
    // Steps of two visit one pair at a time: items 0 and 1, then 2 and 3, then 4 and 5.
    for (int i = 0; i < 6; i += 2) {
        EXPECT_EQ(Kind(*items[i]), Kind(*items[i + 1])) << "both members of a pair";
        firstThree.insert(Kind(*items[i]));
    }
    EXPECT_EQ(firstThree.size(), 3u) << "pairs 5, 4 and 3 use the three unlocked kinds";
    for (const Item* item : items)
        EXPECT_NE(Kind(*item), "Kind3") << "the locked kind stays out";
}

TEST_F(ItemSpawnerTest, TheTwoColoursOfAPairDifferWhileThePaletteLasts) {
    Generated(4.0f);
    // Two entries are the smallest palette that can give a pair two colours, so each pair uses it
    // up and the next needs a refill.
    settings.palette = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)};
    Build();
    for (const Item* item : Items()) {
        const auto [c1, c2] = Colors(*item);
        EXPECT_NE(c1, c2) << "pair " << item->pairId << " draws both entries of the palette";
        // Both entries have alpha 1, so an all-zero colour cannot have come from the palette.
        EXPECT_NE(c1, glm::vec4(0.0f));
    }
}

TEST_F(ItemSpawnerTest, PairNumbersIdsAndDropHeights) {
    Generated(4.0f);
    Build();
    const std::vector<Item*> items = Items();
    ASSERT_EQ(items.size(), 8u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Items 0 and 1 belong to pair 4, items 6 and 7 to pair 1. The ids therefore run 104, 204,
        // 103, 203 down to 101, 201.
        const int pair = 4 - static_cast<int>(i / 2);
        EXPECT_EQ(items[i]->pairId, pair);
        EXPECT_EQ(items[i]->id, pair + (i % 2 == 0 ? 100 : 200));
        EXPECT_FLOAT_EQ(items[i]->GetTransform().Position().y, static_cast<float>(i + 1))
            << "one above another";
    }
    EXPECT_EQ(items[1]->GetTransform().LocalScale(), glm::vec3(1, 1, -1)) << "the second member is mirrored";
    EXPECT_EQ(items[0]->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(ItemSpawnerTest, ALevelPastTheAuthoredOnesIsGenerated) {
    // The line rises by one per level from 1.5, so level 7 gives 8.5, which must come out as 8
    // whole pairs.
    settings.pairCountPerGeneratedLevel = Curve::Linear(0.0f, 1.5f, 10.0f, 11.5f);
    // Index 7 is past the authored levels only while there are fewer than seven or so of them; a
    // longer default list would make this test pointless.
    ASSERT_LT(settings.levels.size(), 7u);
    GameState::Default().Get<LevelIndexSavable>()->SetValue(7);
    Build();
    EXPECT_EQ(Items().size(), 16u) << "the curve's 8 pairs at level 7";
    // The count is in pairs, half the number of items spawned.
    EXPECT_EQ(spawner->GetItemCount(7), 8);
}

TEST_F(ItemSpawnerTest, TheGoldConversionSkipsPackedItemsWithoutWaiting) {
    Generated(3.0f);
    Build();
    ASSERT_TRUE(Settle());
    std::vector<Item*> items = Items();
    // Deactivating both members of pair 3 leaves four active items, which is why the wait below
    // ends at four.
    items[0]->GetGameObject().SetActive(false);  // packed
    items[1]->GetGameObject().SetActive(false);
    const float start = Time::TimeSinceStart();
    spawner->BonusMode();
    std::map<Item*, float> turned;
    ASSERT_TRUE(Until(
        [&] {
            // The contains check keeps the first time an item is seen golden; later polls must not
            // overwrite it.
            for (Item* item : items)
                if (item->isGolden && !turned.contains(item)) turned[item] = Time::TimeSinceStart() - start;
            return turned.size() == 4;
        },
        5.0f));
    const float d = settings.goldSpawnDelay;
    // With the pair skipped at no cost, item 2 turns after 2 + 1 delays. Waiting for the inactive
    // items too would give 5.
    EXPECT_NEAR(turned[items[2]], 3 * d, 0.02f) << "2 delays, then one for the first active item";
    EXPECT_NEAR(turned[items[5]], 6 * d, 0.02f) << "2 delays and one per active item";
    EXPECT_FALSE(items[0]->isGolden);
    EXPECT_EQ(box->goldBarCount, 4);
    Frames(3);
    EXPECT_FALSE(items[2]->GetGameObject().GetTransform().Find("Model")->GetGameObject().ActiveSelf())
        << "a bare gold bar";
    EXPECT_TRUE(items[2]->goldBar.Get()->ActiveSelf());
}

// A level that ends while its conversion waits on an item: the next level's items stay as they are.
TEST_F(ItemSpawnerTest, AConversionEndsWithItsLevel) {
    Generated(3.0f);
    Build();
    ASSERT_TRUE(Settle());
    spawner->BonusMode();
    // One golden item proves the conversion is under way, with five more still to come.
    ASSERT_TRUE(Until([&] { return Items()[0]->isGolden; }, 2.0f));
    spawner->Init(1);  // mid-conversion, as the next level starts
    ASSERT_TRUE(Settle());
    // Items are fetched again because Init has replaced the level whose first item turned golden.
    for (const Item* item : Items())
        EXPECT_FALSE(item->isGolden) << "item " << item->id << " of the new level turned into gold";
}

}  // namespace
}  // namespace ck::testing
