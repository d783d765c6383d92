// The world behind Physics: the Bullet objects of colliders and bodies, the step, and pair bookkeeping.
//
// Internal to engine/physics. Every collider gets its own Bullet collision object, except a solid
// collider attached to a body that is in the world: that one is a child of the body's compound shape.
// Colliders of their own are flagged static (moved by hand, asleep while still); bodies are Bullet
// rigid bodies, added only when they have something to simulate (a kinematic body with no solid
// collider needs nothing from Bullet: its triggers carry it). Trigger pairs are tested in the near
// callback with the exact tests of overlap.h and never get a Bullet manifold; solid pairs do.
//
// A trigger of its own (the crowd's members, markers, rockets) keeps its bounds itself: Bullet sees it
// asleep and never re-bounds it; the world hands the broadphase bounds stretched ahead of the
// trigger's motion and renews them only once the shape has left them, so a crowd running at a steady
// speed touches the broadphase every few steps instead of every step.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace ck {
class Transform;
}

namespace ck::physics_detail {

inline btVector3 ToBt(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(glm::quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// What btDbvtBroadphase::setAabb(handle, lo, hi) does when the proxy is in the moving set, already
// holds exactly these bounds and its tree entry still contains them: it counts the call and moves the
// proxy to the head of the current stage's list (which keeps it among the moving proxies), and nothing
// else. Restage does that, in the same order, without the call's box arithmetic, and returns true;
// in any other case it does nothing and returns false, for setAabb to do the rest.
bool Restage(btDbvtBroadphase& broadphase, btBroadphaseProxy* handle, const btVector3& lo,
             const btVector3& hi);

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
};
// World position, rotation and lossy scale in one walk up the hierarchy.
Pose WorldPose(const Transform& transform);

// What a Bullet object's user index says about it, for the pair filter and the queries.
enum ObjectFlags : int {
    kTrigger = 1,
    kHasBody = 2,  // a collider attached to a body, or a body
    kDynamic = 4,
};

struct BodySlot;

// The user pointer of every Bullet object points at one of these.
class World;
struct Entry {
    World* world = nullptr;
    bool isBody = false;
};

// What a collider's Bullet shape is made of: its kind and its scaled sizes (half extents; a radius;
// a radius and Bullet's cylinder height).
struct ShapeKey {
    enum : int { kBox, kSphere, kCapsuleX, kCapsuleY, kCapsuleZ };
    int kind = kSphere;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    auto operator<=>(const ShapeKey&) const = default;
};

struct ColliderSlot : Entry {
    Collider* owner = nullptr;
    BodySlot* body = nullptr;  // the in-world body it is attached to, if any
    int part = -1;             // child index in the body's compound; -1 with an object of its own
    std::shared_ptr<btCollisionShape> shape;    // shared with the colliders of the same kind and size
    std::unique_ptr<btCollisionObject> object;  // its own object, when it is not part of a body
    Pose pose;                                  // the object's pose last given to Bullet
    // The transform's world version when `pose` was last found current: while it holds, the
    // transform has not moved and its pose need not be worked out again.
    std::uint32_t poseVersion = 0;
    bool poseVersionKnown = false;
    int layer = 0;
    bool awake = false;         // its own object is active in Bullet because it moved
    bool dirty = true;          // must be active in the next step (new, rebuilt, or moved by a query sync)
    bool awaitingBody = false;  // in World::awaiting: placed when its body arrives (or at the next flush)
    std::size_t index = 0;      // in World::colliders
    std::vector<std::uint64_t> pairKeys;  // the pair records it takes part in
    // A trigger of its own: the broadphase bounds last handed over, which its shape has not left.
    bool ownBounds = false;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    // For an own object that moves without turning (a runner): the collider's centre as turned and
    // scaled by the pose last placed, and, for a box, sphere or capsule, the half size of its
    // shape's bounds at that turn (the bounds are then the origin plus or minus it).
    glm::vec3 turnedCenter{0.0f};
    btVector3 halfBounds{0, 0, 0};
    bool halfBoundsKnown = false;
};

struct BodySlot : Entry {
    BodySlot() { isBody = true; }
    Rigidbody* owner = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderSlot*> parts;     // solid colliders, by compound child index
    std::vector<ColliderSlot*> attached;  // every collider attached to it (parts and triggers)
    bool inBullet = false;
    Pose pose;  // pose last given to or read from Bullet
    int layer = 0;
    bool asleepWritten = false;  // a sleeping dynamic body's pose has been written back once
    glm::vec3 pendingAngularAcceleration{0.0f};
    glm::vec3 velocityBefore{0.0f}, angularVelocityBefore{0.0f};  // a dynamic body's, as the step began
    std::size_t index = 0;                                        // in World::bodies
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;

    // The world of the running runtime, or nullptr.
    static World* Current();
    static void Install(Runtime& runtime);

    void AddCollider(Collider& collider);
    // With `report`, the exits of every pair it is in are delivered (at once, or after the running
    // callback while callbacks are being delivered).
    void RemoveCollider(Collider& collider, bool report);
    // Its shape changed: rebuild it quietly (pairs persist).
    void RebuildCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    // With `readopt`, its colliders join the next body up the hierarchy, if any; else they go bodiless.
    void RemoveBody(Rigidbody& body, bool readopt);
    // Kinematic flag, mass, gravity or drag changed.
    void BodyChanged(Rigidbody& body, bool kinematicSwitched);

    void Step(float dt);
    void SyncTransforms();

    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit, float maxDistance,
                 std::uint32_t mask);
    int OverlapSphereCount(glm::vec3 center, float radius, std::uint32_t mask);

    glm::vec3 Gravity() const { return gravity; }
    void SetGravity(glm::vec3 value);
    float BoundsPrediction() const { return broadphase.m_prediction; }
    void SetBoundsPrediction(float sizes) { broadphase.setVelocityPrediction(sizes); }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const { return !(layerMasks[a] & (1u << b)); }
    bool queriesHitTriggers = true;

    int ObjectCount() const { return dynamics.getNumCollisionObjects(); }
    int TriggerPairCount() const;

    btRigidBody* BulletBody(const Rigidbody& rb) const;

private:
    struct Pair {
        Ref<Collider> a, b;  // a has the lower object index
        bool trigger = false;
        bool reported = false;  // its enter has been delivered
        std::uint64_t seen = 0;
    };
    struct Event {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        std::uint64_t key = 0;
        Ref<Collider> a, b;
        Collision forA, forB;
    };

    BodySlot* NearestBody(const Collider& collider) const;
    static Collider* ColliderOf(const btCollisionObject* object, int part);
    void Place(ColliderSlot& slot);
    void Unplace(ColliderSlot& slot);
    void RebuildBody(BodySlot& body);
    void ApplyBodyProperties(BodySlot& body);
    void ApplyGravity(BodySlot& body);
    void AddOwnObject(ColliderSlot& slot);
    // A trigger's broadphase bounds after it moved by `motion` (or was placed, with `force`).
    void Bound(ColliderSlot& slot, glm::vec3 motion, bool force);
    void RemoveOwnObject(ColliderSlot& slot);
    // Bullet shapes never change once made, so colliders of one kind and size share one: a crowd is
    // thousands of the same capsule.
    std::shared_ptr<btCollisionShape> SharedShape(const Collider& collider, glm::vec3 scale);
    int GroupOf(int layer) const { return static_cast<int>(1u << layer); }
    int MaskOf(int layer) const { return static_cast<int>(layerMasks[layer]); }
    int FlagsOf(const ColliderSlot& slot) const;
    void SyncColliders(bool forQueries);
    const std::vector<BodySlot*>& Simulated();
    // A step's collision detection alone, for a world with nothing for Bullet to simulate.
    void DetectOnly(float dt);
    void SyncBodies(bool forQueries);
    void WriteBackBodies();
    void SweepFastBodies(float dt);
    void KeepBroadphaseBalanced();
    static void PlaceObject(ColliderSlot& slot);
    bool BodyAboutToArrive(const Collider& collider) const;
    void PlaceAwaiting();
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    void TriggerPair(const btCollisionObject& o0, const btCollisionObject& o1);
    void TouchTrigger(Collider& c0, Collider& c1);
    void TouchContact(Collider& c0, Collider& c1, const btPersistentManifold& m, int deepest);
    void AddPair(std::uint64_t key, Collider& a, Collider& b, bool trigger);
    void CollectPairs();
    void ForgetPairs(ColliderSlot& slot, bool report);
    void ErasePairKey(Collider* collider, std::uint64_t key);
    void Dispatch();
    void Deliver(Event& event);

    std::unique_ptr<btOverlapFilterCallback> filter;  // outlives the broadphase's pair cache
    btEmptyShape noShape;                             // of every body without solid parts; outlives them
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    std::map<ShapeKey, std::weak_ptr<btCollisionShape>> shapes;
    std::size_t shapesAfterSweep = 0;
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    // The bodies in Bullet, in the order of `bodies`: the per-step passes over bodies walk only these
    // (a crowd's idle kinematic bodies are most of the list).
    std::vector<BodySlot*> simulated;
    bool simulatedStale = false;
    std::unordered_map<std::uint64_t, Pair> pairs;
    std::vector<Event> queue;
    bool dispatching = false;
    std::uint64_t step = 0;
    std::size_t addedSinceRebuild = 0;
    std::vector<ColliderSlot*> awaiting;  // colliders whose body is being enabled (see Place)  // objects
                                          // added to the broadphase since its tree was rebuilt

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t layerMasks[32];
};

}  // namespace ck::physics_detail
