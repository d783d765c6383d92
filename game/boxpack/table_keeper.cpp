// Returning lost items to the table.
#include "game/boxpack/table_keeper.h"

#include "engine/physics/physics.h"
#include "game/boxpack/item.h"
#include "game/boxpack/item_spawner.h"

namespace ck {

// Scans the spawner's shared list on every Update and moves each active item below lostBelow to
// returnPoint, counting the move; inactive items are left alone.
void TableKeeper::Update() {
    for (const Ref<Item>& entry : ItemSpawner::items) {
        Item* item = entry.Get();
        if (!item || !item->GetGameObject().ActiveInHierarchy()) continue;
        Transform& t = item->GetTransform();
        if (t.Position().y >= lostBelow) continue;
        t.SetPosition(returnPoint);
        // Without this the body would keep its falling speed and spin after the move.
        if (auto* body = item->GetGameObject().GetComponent<Rigidbody>()) {
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
        ++returned;
    }
}

}  // namespace ck
