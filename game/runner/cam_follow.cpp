// Keeping height and distance behind the target.
#include "game/runner/cam_follow.h"

#include "engine/core/core.h"

namespace ck {

// Stores the offset from the target once, then moves to target plus offset each frame: a target at
// z 10 with an offset of -6 puts this object at z 4.
void CamFollow::Awake() {
    // Without a target here the offset stays zero, and one assigned later is followed at its own
    // height and depth.
    if (auto* t = target.Get()) posDelta = GetTransform().Position() - t->GetTransform().Position();
}

void CamFollow::Update() {
    auto* t = target.Get();
    if (!t) return;
    const glm::vec3 goal = t->GetTransform().Position() + posDelta;
    Transform& own = GetTransform();
    own.SetPosition({own.Position().x, goal.y, goal.z});
}

}  // namespace ck
