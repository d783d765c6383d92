// Changing the crowd's speed factor.
#include "game/runner/speed_change_trigger.h"

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "game/runner/main_character.h"
#include "game/runner/main_member.h"

namespace ck {

void SpeedChangeTrigger::OnTriggerEnter(Collider& other) {
    // Enemies, thrown bodies' parts and other colliders without a MainMember on their own object
    // leave the speed alone.
    if (!other.GetGameObject().GetComponent<MainMember>()) return;
    // The factor is assigned, not multiplied in, so twenty members crossing a 0.6 zone still leave
    // it at 0.6.
    if (auto* character = MainCharacter::Instance.Get()) character->speedMultipier = speedMultiplierTarget;
}

}  // namespace ck
