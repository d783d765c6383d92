// Putting the rocket away.
#include "game/runner/pick_rocket_core.h"

#include "engine/core/core.h"

namespace ck {

void PickRocketCore::OnTriggerEnter(Collider&) {
    if (GameObject* rocket = GetGameObject().Parent()) rocket->SetActive(false);
}

}  // namespace ck
