// Colliders: joining and leaving the world with their enabled flag, and shape changes.
#include "engine/core/game_object.h"
#include "engine/physics/detail/world.h"
#include "engine/physics/physics.h"

namespace ck {

using physics_detail::World;

Collider::~Collider() {
    // Normally OnDisable has taken it out already; a world that is still there drops it quietly.
    if (slot) slot->world->RemoveCollider(*this, false);
}

void Collider::OnEnable() {
    if (World* world = World::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (slot) slot->world->RemoveCollider(*this, true);
}

void Collider::SetIsTrigger(bool value) {
    if (value == isTrigger) return;
    if (!slot) {
        isTrigger = value;
        return;
    }
    // A different kind of pair: the old ones end, new ones form at the next step.
    World* world = slot->world;
    world->RemoveCollider(*this, true);
    isTrigger = value;
    if (IsActiveAndEnabled()) world->AddCollider(*this);
}

void Collider::SetCenter(glm::vec3 value) {
    center = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (slot) slot->world->RebuildCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject().GetComponentInParent<Rigidbody>();
}

void BoxCollider::SetSize(glm::vec3 value) {
    size = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction = axis;
    ShapeChanged();
}

}  // namespace ck
