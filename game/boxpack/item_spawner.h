// Builds a box-game level: its pairs from an authored setup or a generated recipe, dropped from above.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "game/boxpack/item_setup.h"

namespace ck {

class Box;
class Item;
class Material;

class ItemSpawner : public Component {
public:
    // Scene data.
    Ref<Box> box;
    std::vector<std::shared_ptr<Material>> colorMatPalette;     // colours from their "_BaseColor"
    std::vector<Ref<Item>> itemList;                            // every item kind, as templates
    float range = 5.0f;                                         // radius of the drop area
    float goldSpawnDelay = 0.3f;                                // pace of the gold conversion, seconds
    std::vector<std::shared_ptr<const LevelSetup>> levelSetup;  // by level index; an entry may be empty
    Curve pairCountPerGeneratedLevel;

    // The current level's items in spawn order, packed or not; shared with the box.
    static inline std::vector<Ref<Item>> items;

    // Re-initialises the box, spawns the level and scatters its items above the table.
    void Init(int level);
    // The curve's pair count at `level`, truncated.
    int GetItemCount(int level) const;
    // Starts turning the active items into gold bars, one every goldSpawnDelay.
    void BonusMode();

    void Spawn(int level);
    void RandomizePos();

private:
    void Generated(int level, const std::vector<Item*>& unlocked);
    void Authored(const LevelSetup& setup);
    // Two copies of a template under the spawner, numbered as pair `pair`.
    std::pair<Item*, Item*> SpawnPair(Item& first, Item& second, int pair);
    glm::vec4 PaletteAt(float r) const;
    Routine GoldConversion();
    // Counts the levels spawned: a conversion ends with the level it began in. The list of items is
    // refilled in place, so a conversion still waiting when the next level starts would otherwise go
    // on turning that level's fresh items into gold bars.
    int spawnCount = 0;
};

}  // namespace ck
