// Laying a tile out.
#include "game/runner/tile.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/core.h"
#include "game/runner/game_manager.h"
#include "game/runner/main_character.h"
#include "game/runner/pick_up.h"

namespace ck {
namespace {

// An empty reference is skipped, so a template may leave out parts.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

void SetActive(const Ref<PickUp>& pickup, bool active) {
    if (auto* p = pickup.Get()) p->GetGameObject().SetActive(active);
}

}  // namespace

// Switches the gate and groups off first, then turns on what this id calls for. Tiles past the
// finish match neither branch and stay without gate or enemies.
void Tile::Init(int tileId) {
    GameManager* manager = GameManager::instance.Get();
    MainCharacter* character = MainCharacter::Instance.Get();
    assert(manager && character && "a tile is laid out in a scene with a GameManager and a MainCharacter");
    const float length = manager->LevelLength();
    const int waveDistance = manager->lvWaveDistance;
    const int points = character->Points();

    id = tileId;
    SetActive(pickGood, false);
    for (const auto& group : pickBad)
        SetActive(group, false);

    if (static_cast<float>(id) < length) {
        // With a wave distance of 3, id 2 passes the modulo test but not 3 < id, so the first wave
        // is tile 5, then 8 and 11. A distance of 0 turns waves off, and testing it first avoids a
        // modulo by zero.
        const bool wave = waveDistance > 0 && (id + 1) % waveDistance == 0 && waveDistance < id;
        if (!wave) {
            if (auto* gate = pickGood.Get()) {
                const int r = Random::Range(0, 3);
                Transform& t = gate->GetTransform();
                glm::vec3 p = t.LocalPosition();
                // r is 0, 1 or 2, which gives x = -3, 0 or 3.
                p.x = static_cast<float>(3 * r - 3);
                t.SetLocalPosition(p);
                // The upper bound is exclusive: 30 points give 1 to 9, and any crowd under 15
                // gives 1 to 3.
                gate->modifier = Random::Range(1, std::max(4, points / 3));
                gate->GetGameObject().SetActive(true);
            }
        } else {
            const int n = std::max(points / 2, 1);
            std::vector<int> unused{0, 1, 2};
            int value = -n;
            while (!unused.empty()) {
                const int pick = Random::Range(0, static_cast<int>(unused.size()));
                const int index = unused[static_cast<std::size_t>(pick)];
                // Taking the drawn index out gives each group one value, so the sizes are shuffled
                // over the lanes.
                unused.erase(unused.begin() + pick);
                if (auto* group = pickBad[static_cast<std::size_t>(index)].Get()) {
                    group->modifier = value;
                    group->GetGameObject().SetActive(true);
                }
                // With 10 points n is 5 and the values run -5, -10, -15; with 20 points they are
                // -10, -15, -15.
                value = std::max(value - n, -15);
            }
            SetActive(speedBadTriggers, true);
            // Must come before the delimiters are set below, which read it.
            canChangeLanes = false;
        }
    } else if (static_cast<float>(id) == length) {
        // An exact float comparison, which works because the level length is checked to be a whole
        // number of tiles within 1e-3 when settings load.
        SetActive(finishLine, true);
    }
    SetActive(laneDelimiters, !canChangeLanes);
}

void Tile::ClearTriggers() {
    SetActive(speedBadTriggers, false);
}

}  // namespace ck
