// Spawning the pairs of a level, and the gold conversion of bonus mode.
#include "game/boxpack/item_spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "game/boxpack/box.h"
#include "game/boxpack/homing_jumper.h"
#include "game/boxpack/item.h"
#include "game/meta/collectible.h"

namespace ck {
namespace {

// Replaces the items of the previous level with new pairs, and later turns them gold for bonus
// mode. Init resets the box, spawns, then scatters, in that order, because RandomizePos works on
// the list that Spawn fills. Spawn uses the authored setup of the level if it has pairs, and
// otherwise draws from the unlocked templates and the palette. Spawn also raises spawnCount, which
// is how a running GoldConversion notices that its level is over.
constexpr glm::vec4 kClear{0.0f};

glm::vec4 BaseColor(const std::shared_ptr<Material>& material) {
    return material ? material->GetColor(Material::BaseColorId()) : kClear;
}

// Takes a uniformly random entry out of `pool`, refilling it from `all` once it is empty.
template <class T>
T Draw(std::vector<T>& pool, const std::vector<T>& all) {
    // The pool must not be empty on entry, which the refill below ensures for the next call as
    // long as `all` has entries. With three entries, the first three draws give each one once
    // before any repeats.
    const int at = Random::Range(0, static_cast<int>(pool.size()));
    T picked = pool[static_cast<std::size_t>(at)];
    pool.erase(pool.begin() + at);
    if (pool.empty()) pool = all;
    return picked;
}

void Mirror(Item& item) {
    // This sets the scale outright instead of multiplying it, so a different scale from the recipe
    // is lost.
    item.GetTransform().SetLocalScale({1.0f, 1.0f, -1.0f});
    if (GameObject* mesh = item.goldMesh.Get()) mesh->GetTransform().SetLocalScale({1.0f, 1.0f, -1.0f});
}

}  // namespace

void ItemSpawner::Init(int level) {
    if (Box* b = box.Get()) b->Init();
    Spawn(level);
    RandomizePos();
}

int ItemSpawner::GetItemCount(int level) const {
    // The result counts pairs, not items, and drops the fraction: a curve value of 3.9 gives 3
    // pairs, which is six items.
    return static_cast<int>(std::trunc(pairCountPerGeneratedLevel.Evaluate(static_cast<float>(level))));
}

void ItemSpawner::Spawn(int level) {
    ++spawnCount;
    std::vector<Item*> unlocked;
    for (const Ref<Item>& entry : itemList) {
        Item* t = entry.Get();
        if (!t) continue;
        const auto* collectible = t->GetGameObject().GetComponent<Collectible>();
        // A template without a Collectible has nothing to unlock and is available from the start.
        if (!collectible || collectible->IsUnlocked()) unlocked.push_back(t);
    }
    for (const Ref<Item>& entry : items)
        if (Item* item = entry.Get()) GetScene().Destroy(item->GetGameObject());
    items.clear();

    // Levels index the list from 0; a negative level, one past the end, an empty entry or a setup
    // without pairs gets a generated level instead.
    const bool authored = level >= 0 && static_cast<std::size_t>(level) < levelSetup.size() &&
                          levelSetup[static_cast<std::size_t>(level)] &&
                          !levelSetup[static_cast<std::size_t>(level)]->itemSetups.empty();
    if (authored)
        Authored(*levelSetup[static_cast<std::size_t>(level)]);
    else
        Generated(level, unlocked);
}

std::pair<Item*, Item*> ItemSpawner::SpawnPair(Item& first, Item& second, int pair) {
    Scene& scene = GetGameObject().GetScene();
    Item* a = first.recipe.Instantiate(scene, &GetTransform()).GetComponent<Item>();
    Item* b = second.recipe.Instantiate(scene, &GetTransform()).GetComponent<Item>();
    if (b->mirror2ndItem) Mirror(*b);
    for (Item* item : {a, b}) {
        item->pairId = pair;
        if (auto* jumper = item->GetGameObject().GetComponent<HomingJumper>()) jumper->box = box;
    }
    // Pair 3 gets ids 103 and 203. The two ranges stay apart for up to 100 pairs in a level.
    a->id = pair + 100;
    b->id = pair + 200;
    return {a, b};
}

void ItemSpawner::Generated(int level, const std::vector<Item*>& unlocked) {
    const int n = GetItemCount(level);
    if (n < 1) return;
    // The scene data guarantees a template of kind None and a palette; a state that unlocks nothing
    // more cannot take them away.
    if (unlocked.empty() || colorMatPalette.empty()) {
        Log("game")->error(
            "ItemSpawner: a generated level needs an unlocked item and a palette; spawned none");
        return;
    }
    std::vector<Item*> templates = unlocked;
    std::vector<std::shared_ptr<Material>> palette = colorMatPalette;
    // Pair numbers run from n down to 1 here, whereas authored pairs count up from 0.
    for (int k = n; k >= 1; --k) {
        Item* t = Draw(templates, unlocked);
        // Colours are drawn once per pair, so both members match; a colour that is not randomized
        // takes nothing from the palette.
        const glm::vec4 c1 = t->randomize1stColor ? BaseColor(Draw(palette, colorMatPalette)) : kClear;
        const glm::vec4 c2 = t->randomize2ndColor ? BaseColor(Draw(palette, colorMatPalette)) : kClear;
        auto [a, b] = SpawnPair(*t, *t, k);
        if (c1 != kClear || c2 != kClear) {
            a->SetColor(c1, c2);
            b->SetColor(c1, c2);
        }
        items.emplace_back(a);
        items.emplace_back(b);
    }
}

glm::vec4 ItemSpawner::PaletteAt(float r) const {
    if (colorMatPalette.empty()) return kClear;
    const auto last = colorMatPalette.size() - 1;
    // With four colours, r = 0.7 gives 2.8 and so index 2; r = 1 would give 4 and is capped to 3.
    const auto at = std::min(static_cast<std::size_t>(r * static_cast<float>(colorMatPalette.size())), last);
    return BaseColor(colorMatPalette[at]);
}

void ItemSpawner::Authored(const LevelSetup& setup) {
    for (std::size_t j = 0; j < setup.itemSetups.size(); ++j) {
        const ItemSetup& s = setup.itemSetups[j];
        Item* ta = s.templateA.Get();
        Item* tb = s.templateB.Get();
        // A pair lacking a template is skipped, but its number j is not reused, so pair ids can
        // have gaps.
        if (!ta || !tb) continue;
        auto [a, b] = SpawnPair(*ta, *tb, static_cast<int>(j));
        const glm::vec4 c1 = s.randomColor1 ? PaletteAt(Random::Value()) : BaseColor(s.color1);
        const glm::vec4 c2 = s.randomColor2 ? PaletteAt(Random::Value()) : BaseColor(s.color2);
        a->SetColor(c1, c2);
        b->SetColor(c1, c2);
        items.emplace_back(a);
        items.emplace_back(b);
    }
}

void ItemSpawner::RandomizePos() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item* item = items[i].Get();
        if (!item) continue;
        const glm::vec2 v = Random::InsideUnitCircle() * range;
        Transform& t = item->GetTransform();
        // Each item starts one unit higher than the one before, the first at height 1, so no two
        // start at the same point. The circle's second coordinate becomes z, centred on 1.
        t.SetPosition({v.x, static_cast<float>(i + 1), v.y + 1.0f});
        t.SetRotation(Random::RotationUniform());
    }
}

void ItemSpawner::BonusMode() {
    StartRoutine(GoldConversion());
}

Routine ItemSpawner::GoldConversion() {
    // Despite its name, this holds the spawn count and not the level index, so restarting the same
    // level also ends the routine.
    const int level = spawnCount;
    // With a delay of 0.5 s the first item turns gold after 1.5 s, and the following ones 0.5 s
    // apart.
    co_await WaitSeconds{2.0f * goldSpawnDelay};
    for (std::size_t i = 0; i < items.size() && spawnCount == level; ++i) {
        Item* item = items[i].Get();
        if (!item || !item->IsActiveAndEnabled()) continue;
        co_await WaitSeconds{goldSpawnDelay};
        if (spawnCount != level) co_return;  // the next level began while waiting
        // The item may have been destroyed or switched off during the wait, so it is looked up and
        // checked again before it is converted and counted.
        item = items[i].Get();
        if (!item || !item->IsActiveAndEnabled()) continue;
        item->GoldenMode();
        if (Box* b = box.Get()) b->goldBarCount += 1;
    }
}

}  // namespace ck
