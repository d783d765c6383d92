// Handing the new lane to the members that pass.
#include "game/runner/lane_change_trigger.h"

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "game/runner/main_member.h"

namespace ck {

void LaneChangeTrigger::OnTriggerEnter(Collider& other) {
    if (auto* member = other.GetGameObject().GetComponent<MainMember>()) member->lane = laneTarget;
}

}  // namespace ck
