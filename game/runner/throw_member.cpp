// Throwing a runner out of play.
#include "game/runner/throw_member.h"

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace ck {

// Only direct children are searched and the first body found wins; a body on the runner's own
// object is never returned. Null when no child has one.
Rigidbody* RunnerBody(const GameObject& runner) {
    for (Transform* child : runner.GetTransform().Children())
        if (auto* body = child->GetGameObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void ThrowMember(GameObject& runner, glm::vec3 launch) {
    if (auto* collider = runner.GetComponent<Collider>()) collider->SetEnabled(false);
    if (Rigidbody* body = RunnerBody(runner)) {
        // The body has to be dynamic before it is pushed, since a kinematic one doesn't respond to
        // forces.
        body->SetIsKinematic(false);
        body->AddForce(Random::OnUnitSphere() * 4.0f + launch, ForceMode::VelocityChange);
        body->AddTorque(Random::OnUnitSphere() * 10.0f, ForceMode::VelocityChange);
    }
    // Outside the body check, so a runner without a body still plays its fall.
    if (auto* animator = runner.GetComponent<Animator>()) animator->SetBool("Fall", true);
}

}  // namespace ck
