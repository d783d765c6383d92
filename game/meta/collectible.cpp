// Collectibles: ids, unlock state and the unlock itself.
#include "game/meta/collectible.h"

#include "engine/core/game_object.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"

namespace ck {

std::string Collectible::UniqueId() const {
    std::string id = GetGameObject().Name();
    // The search goes on from the place of the cut, where a following tag has moved up:
    // "Box(Clone)(Clone)" becomes "Box".
    for (std::size_t at = id.find(InstanceTag); at != std::string::npos; at = id.find(InstanceTag, at))
        id.erase(at, InstanceTag.size());
    return id;
}

bool Collectible::IsUnlocked() const {
    if (Type() == CollectibleType::None) return true;
    return GameState::Default().Get<CollectionSavable>()->IsUnlocked(UniqueId());
}

void Collectible::Unlock() {
    const std::string id = UniqueId();
    GameState::Default().Get<CollectionSavable>()->Unlock(id);
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue(id);
    // Raised after both values are set, so listeners that read the game state find this unlock
    // there.
    CollectibleUnlocked(this).Invoke();
}

CollectibleUnlocked::CollectibleUnlocked(ck::Collectible* collectible) : Collectible(collectible) {
    // Without a collectible, the id and type keep their initial values.
    if (!collectible) return;
    collectibleId = collectible->UniqueId();
    collectibleType = collectible->Type();
}

}  // namespace ck
