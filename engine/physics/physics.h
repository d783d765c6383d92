// Physics: colliders, rigid bodies, trigger and contact callbacks, ray casts and overlap queries.
//
// One world per runtime, created by Physics::Install. The world steps once per fixed step, after
// FixedUpdate:
//   1. colliders without a body and kinematic bodies take their GameObject's world pose (only what
//      moved costs anything); a dynamic body whose world pose was changed by game code (moving its
//      parent counts) is teleported there, keeping its velocity;
//   2. one simulation step of Time::FixedDeltaTime();
//   3. dynamic bodies write their world pose back to their transform (the object may have a parent);
//   4. trigger enters/exits and collision enters are handed out, to every component of both objects,
//      each getting the other collider.
//
// Which pairs report anything: the two layers must collide (IgnoreLayerCollision), and at least one of
// the two colliders must have a Rigidbody (AttachedRigidbody, kinematic or dynamic) — colliders
// without a body never report against each other. A pair with a trigger reports OnTriggerEnter in
// the first step its shapes overlap and OnTriggerExit in the first step they do not (the shapes are
// tested exactly, bounds play no part; touching is not overlapping); a pair of solid colliders where
// one body is dynamic reports OnCollisionEnter when they first touch (again only after they have
// parted). Pairs of one layer report too, so a crowd whose members should not see each other puts
// them on a layer that ignores itself.
//
// Each pair enters once and exits once. Disabling a collider (SetEnabled(false)), deactivating its
// object or destroying it while it overlaps reports the exits at once, from inside that call — or,
// when it happens inside a physics callback, right after that callback returns. While a scene
// unloads nothing is reported.
//
// Who is told: every component of the collider's object and, when the collider's Rigidbody is on
// another object, of that object too — enabled or not, but not on an inactive object and not once
// the component or its object is being destroyed. Of a pair, the trigger's side is told first (of a
// contact, the dynamic body's side). Callbacks may destroy, disable, deactivate and move anything.
//
// Transforms, layers and scales reach the world at the next step; queries in between see the poses
// of the last step unless SyncTransforms() is called.
//
// Shapes are in the collider's local space: Center offsets them, the transform's lossy scale scales
// them (a capsule's radius by the larger of its two cross axes, a sphere's by the largest axis).
#pragma once

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace ck {

class Runtime;
class Rigidbody;

namespace physics_detail {
class World;
struct ColliderSlot;
struct BodySlot;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // mass · distance / s², over the next step
    Impulse,         // mass · distance / s, at once
    VelocityChange,  // distance / s, at once, whatever the mass
    Acceleration,    // distance / s², over the next step, whatever the mass
};

// A solid contact, as seen from one side: `collider` is the other side's collider.
struct Collision {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};             // world space, on the contact
    glm::vec3 normal{0.0f};            // world space, pointing from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f};  // this side's velocity minus the other's, at the contact
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Base of the shapes. The component's own enabled flag is the collider's: a disabled collider, or one
// on an inactive object, is not in the world.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 value);

    // The Rigidbody on this object or its nearest parent that has one; nullptr for none.
    Rigidbody* AttachedRigidbody() const;

protected:
    Collider() = default;
    void OnEnable() final;
    void OnDisable() final;
    void ShapeChanged();

private:
    friend class physics_detail::World;
    friend class Rigidbody;
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    physics_detail::ColliderSlot* slot = nullptr;  // owned by the world, set while in it
};

class BoxCollider final : public Collider {
public:
    glm::vec3 Size() const { return size; }  // full edge lengths
    void SetSize(glm::vec3 value);

private:
    glm::vec3 size{1.0f};
};

class SphereCollider final : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    float radius = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    // End to end, both caps included; never less than twice the radius.
    float Height() const { return height; }
    void SetHeight(float value);
    // The axis the capsule runs along: 0, 1, 2 = x, y, z.
    int Direction() const { return direction; }
    void SetDirection(int axis);

private:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

// A body for the colliders on its object and on child objects that have no body of their own (solid
// ones only; triggers follow their own transforms). Kinematic bodies follow their transform and push
// dynamic ones; dynamic bodies are moved by the simulation and write their pose back.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Switchable at any time; a body that turns dynamic keeps its pose and starts at rest unless a
    // velocity is set.
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    float Mass() const { return mass; }
    void SetMass(float value);  // > 0
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);

    // Surface of the body's solid colliders: friction (combined with the other side's by product;
    // colliders without a body count 0.5), rolling friction (what lets round shapes come to rest) and
    // bounciness (0: no bounce, 1: keeps its speed).
    float Friction() const { return friction; }
    void SetFriction(float value);
    float RollingFriction() const { return rollingFriction; }
    void SetRollingFriction(float value);
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);
    // Below this speed (distance and radians per second) for two seconds a dynamic body falls asleep.
    float SleepThreshold() const { return sleepThreshold; }
    void SetSleepThreshold(float value);
    // Swept tests for a fast body, so a throw never passes through a thin wall or floor between two
    // steps. Costs a little per moving body.
    bool ContinuousCollision() const { return continuousCollision; }
    void SetContinuousCollision(bool value);

    // World space; radians per second for the angular one. Kinematic bodies report zero.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 value);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 value);

    // World space; ignored by kinematic bodies. Force and Acceleration act on the next step only.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // VelocityChange adds to the angular velocity directly; the others go through the inertia.
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::World;
    friend class Collider;
    bool isKinematic = false;
    float mass = 1.0f;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float friction = 0.5f;
    float rollingFriction = 0.0f;
    float bounciness = 0.0f;
    float sleepThreshold = 0.1f;
    bool continuousCollision = false;
    glm::vec3 velocity{0.0f};  // held while not in a world
    glm::vec3 angularVelocity{0.0f};
    physics_detail::BodySlot* slot = nullptr;  // owned by the world, set while in it
};

class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Creates the world of this runtime (it lives as long as the runtime) and registers the fixed
    // step on its physics stage. Colliders already enabled in its scene join. Twice is once.
    static void Install(Runtime& runtime);
    static bool Installed();  // for the current runtime

    // The closest collider the ray hits within maxDistance; `direction` need not be unit length.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        std::uint32_t layerMask = AllLayers);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = AllLayers);
    // How many colliders overlap the sphere.
    static int OverlapSphereCount(glm::vec3 center, float radius, std::uint32_t layerMask = AllLayers);
    // Queries see the poses of the last step (and of colliders enabled since); this pushes every moved
    // transform into the world now.
    static void SyncTransforms();
    // Whether ray casts and overlaps see triggers; true by default.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    static glm::vec3 Gravity();  // (0, -9.81, 0) by default
    static void SetGravity(glm::vec3 value);

    // How far the broadphase bounds of a moving object reach ahead of it, in sizes of the object: 2 by
    // default, so a crowd that moves its own length every step needs few broadphase updates. Piles of
    // dynamic bodies want 0: far fewer near-miss pairs, and islands small enough to fall asleep.
    static float BoundsPrediction();
    static void SetBoundsPrediction(float sizes);

    // Layers are 0..31; by default every layer collides with every layer.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Diagnostics: collision objects in the world, and trigger pairs currently overlapping.
    static int BodyCount();
    static int TriggerPairCount();
};

}  // namespace ck
