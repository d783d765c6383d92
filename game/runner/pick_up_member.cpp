// Passing contacts on to the group.
#include "game/runner/pick_up_member.h"

#include "game/runner/pick_up.h"

namespace ck {

void PickUpMember::OnTriggerEnter(Collider& other) {
    if (auto* group = parent.Get()) group->OnCollision(other);
}

}  // namespace ck
