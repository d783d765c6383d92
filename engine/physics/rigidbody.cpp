// Rigid bodies: properties, velocities and forces, passed to the Bullet body while there is one.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/detail/world.h"
#include "engine/physics/physics.h"

namespace ck {

using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::World;

Rigidbody::Rigidbody() = default;

// slot is set only while the body is in a world, so a body that has already left is not removed a
// second time.
Rigidbody::~Rigidbody() {
    if (slot) slot->world->RemoveBody(*this, false);
}

// With no current world slot stays null, and velocities live in this component's own fields.
void Rigidbody::OnEnable() {
    if (World* world = World::Current()) world->AddBody(*this);
}

// Goes through the slot's world rather than World::Current(), so the body leaves the world it
// joined.
void Rigidbody::OnDisable() {
    if (slot) slot->world->RemoveBody(*this, true);
}

namespace {
// Returns null both when there is no slot and when the slot's body is not in Bullet at the moment;
// callers must handle both the same way, by using the component's fields or doing nothing. The
// slot keeps ownership of the pointer.
btRigidBody* BulletOf(physics_detail::BodySlot* slot) {
    return slot && slot->inBullet ? slot->body.get() : nullptr;
}
}  // namespace

// The early return matters: setting the value it already has must not wipe the velocities. On a
// real change they are zeroed before the world is told, so BodyChanged sees a body at rest.
void Rigidbody::SetIsKinematic(bool value) {
    if (value == isKinematic) return;
    isKinematic = value;
    velocity = angularVelocity = glm::vec3(0.0f);
    if (slot) slot->world->BodyChanged(*this, true);
}

// The floor of 1e-6 keeps the division by mass in AddForce finite: SetMass(0) stores 1e-6. As in
// the other setters, the field is written before BodyChanged, which receives the component and not
// the value.
void Rigidbody::SetMass(float value) {
    mass = std::max(value, 1e-6f);
    if (slot) slot->world->BodyChanged(*this, false);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (slot) slot->world->BodyChanged(*this, false);
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(value, 0.0f);
    if (slot) slot->world->BodyChanged(*this, false);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(value, 0.0f);
    if (slot) slot->world->BodyChanged(*this, false);
}

void Rigidbody::SetFriction(float value) {
    friction = std::max(value, 0.0f);
    if (slot) slot->world->BodyChanged(*this, false);
}

void Rigidbody::SetRollingFriction(float value) {
    rollingFriction = std::max(value, 0.0f);
    if (slot) slot->world->BodyChanged(*this, false);
}

// Clamped at both ends, so 1.5 becomes 1 and -0.2 becomes 0.
void Rigidbody::SetBounciness(float value) {
    bounciness = std::clamp(value, 0.0f, 1.0f);
    if (slot) slot->world->BodyChanged(*this, false);
}

void Rigidbody::SetSleepThreshold(float value) {
    sleepThreshold = std::max(value, 0.0f);
    if (slot) slot->world->BodyChanged(*this, false);
}

void Rigidbody::SetContinuousCollision(bool value) {
    continuousCollision = value;
    if (slot) slot->world->BodyChanged(*this, false);
}

// While the body is in Bullet the simulation owns the velocity and the field may be stale, so
// Bullet is asked first. The field answers only outside it.
glm::vec3 Rigidbody::Velocity() const {
    if (isKinematic) return glm::vec3(0.0f);
    if (btRigidBody* b = BulletOf(slot)) return ToGlm(b->getLinearVelocity());
    return velocity;
}

// Stored in the field even when Bullet has the body, so the value is held either way.
void Rigidbody::SetVelocity(glm::vec3 value) {
    if (isKinematic) return;
    velocity = value;
    if (btRigidBody* b = BulletOf(slot)) {
        b->setLinearVelocity(ToBt(value));
        // Bullet does not wake a sleeping body when its velocity is set; without this it would
        // stay where it is.
        b->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (isKinematic) return glm::vec3(0.0f);
    if (btRigidBody* b = BulletOf(slot)) return ToGlm(b->getAngularVelocity());
    return angularVelocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
    if (isKinematic) return;
    angularVelocity = value;
    if (btRigidBody* b = BulletOf(slot)) {
        b->setAngularVelocity(ToBt(value));
        b->activate(true);
    }
}

// Force and Acceleration need a step to act over, so without a Bullet body they are lost. An
// impulse of 10 on a mass of 2 adds 5 to the held velocity.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = BulletOf(slot);
    if (!b) {
        // Without a world only the immediate changes mean anything.
        if (mode == ForceMode::Impulse) velocity += force / mass;
        if (mode == ForceMode::VelocityChange) velocity += force;
        return;
    }
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
        // Bullet divides by mass again, which cancels this factor: acceleration 3 on mass 2 is
        // applied as force 6 and yields 3.
        case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * mass)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force)); break;
    }
    b->activate(true);
}

// Without a Bullet body even an impulse is dropped, unlike in AddForce, because turning it into
// angular velocity takes the inertia, which this component does not hold.
void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = BulletOf(slot);
    if (!b) {
        if (mode == ForceMode::VelocityChange) angularVelocity += torque;
        return;
    }
    switch (mode) {
        case ForceMode::Force: b->applyTorque(ToBt(torque)); break;
        // Collected in the slot instead of being given to Bullet here; repeated calls add up.
        case ForceMode::Acceleration: slot->pendingAngularAcceleration += torque; break;
        case ForceMode::Impulse: b->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque)); break;
    }
    b->activate(true);
}

// A body outside Bullet or a kinematic one reports false, so false does not prove that it is being
// simulated.
bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BulletOf(slot);
    return b && !isKinematic && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BulletOf(slot)) b->activate(true);
}

}  // namespace ck
