// The physics world: Bullet objects for colliders and bodies, the step, pairs and their callbacks.
//
//   registry        which runtime owns which world
//   shapes, poses   building Bullet shapes and transforms from components
//   colliders       own objects, compound parts, adding and removing
//   bodies          rigid bodies, their compounds and properties
//   step            syncing transforms in, writing poses back
//   pairs           trigger and contact bookkeeping from the manifolds
//   callbacks       handing enters and exits to components
//   queries         ray casts and sphere overlaps
#include "engine/physics/detail/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"
#include "engine/physics/detail/overlap.h"

namespace ck::physics_detail {
namespace {

// ---- registry -------------------------------------------------------------------------------------

struct Installation {
    Runtime* runtime;
    std::weak_ptr<World> world;
};

std::vector<Installation>& Installations() {
    static std::vector<Installation> installations;
    return installations;
}

// ---- shapes, poses --------------------------------------------------------------------------------

constexpr float kMinExtent = 1e-4f;
constexpr float kInfiniteRay = 1e4f;

int ClampLayer(int layer) {
    return std::clamp(layer, 0, 31);
}

// What a collider's Bullet shape is made of, at a scale: colliders with equal keys get equal shapes.
ShapeKey KeyOf(const Collider& collider, glm::vec3 scale) {
    glm::vec3 s = glm::abs(scale);
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        glm::vec3 half = glm::max(glm::abs(box->Size()) * s * 0.5f, glm::vec3(kMinExtent));
        return {ShapeKey::kBox, half.x, half.y, half.z};
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        return {ShapeKey::kSphere,
                std::max(std::abs(sphere->Radius()) * std::max({s.x, s.y, s.z}), kMinExtent)};
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        int axis = std::clamp(capsule->Direction(), 0, 2);
        float cross = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float r = std::max(std::abs(capsule->Radius()) * cross, kMinExtent);
        float height = std::abs(capsule->Height()) * s[axis];
        float cylinder = std::max(height - 2.0f * r, 0.0f);  // Bullet's height leaves out the caps
        return {ShapeKey::kCapsuleX + axis, r, cylinder};
    }
    return {ShapeKey::kSphere, kMinExtent};
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
    switch (key.kind) {
        case ShapeKey::kBox: {
            auto shape = std::make_unique<btBoxShape>(btVector3(key.a, key.b, key.c));
            // The default margin rounds the corners by 4 cm; small boxes need less.
            float smallest = std::min({key.a, key.b, key.c});
            if (smallest < 4.0f * shape->getMargin()) shape->setMargin(smallest * 0.25f);
            return shape;
        }
        case ShapeKey::kCapsuleX: return std::make_unique<btCapsuleShapeX>(key.a, key.b);
        case ShapeKey::kCapsuleY: return std::make_unique<btCapsuleShape>(key.a, key.b);
        case ShapeKey::kCapsuleZ: return std::make_unique<btCapsuleShapeZ>(key.a, key.b);
        default: return std::make_unique<btSphereShape>(key.a);
    }
}

BodySlot* BodyOf(const btCollisionObject* object) {
    auto* entry = static_cast<Entry*>(object->getUserPointer());
    return entry->isBody ? static_cast<BodySlot*>(entry) : static_cast<ColliderSlot*>(entry)->body;
}

// Layers first, then: at least one side has a body, and the pair has a trigger or a dynamic body. A
// body never pairs with its own triggers.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        int any = o0->getUserIndex() | o1->getUserIndex();
        if (!(any & kHasBody) || !(any & (kTrigger | kDynamic))) return false;
        BodySlot* b0 = BodyOf(o0);
        return !b0 || b0 != BodyOf(o1);
    }
};

bool QueryAccepts(const btBroadphaseProxy* proxy, std::uint32_t layers, bool triggers) {
    if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layers)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers || !(object->getUserIndex() & kTrigger);
}

// A dynamic body's velocity from before the step (the solver has taken it away by now).
glm::vec3 VelocityAt(const btCollisionObject* object, const btVector3& point) {
    auto* body = btRigidBody::upcast(object);
    if (!body) return glm::vec3(0.0f);
    btVector3 arm = point - body->getCenterOfMassPosition();
    auto* entry = static_cast<const BodySlot*>(static_cast<Entry*>(body->getUserPointer()));
    if (body->isKinematicObject()) return ToGlm(body->getVelocityInLocalPoint(arm));
    return entry->velocityBefore + glm::cross(entry->angularVelocityBefore, ToGlm(arm));
}

std::uint64_t PairKey(const Collider& a, const Collider& b) {
    std::uint64_t x = a.Id().index, y = b.Id().index;
    return x < y ? (x << 32 | y) : (y << 32 | x);
}

void RemoveFrom(std::vector<ColliderSlot*>& list, ColliderSlot* slot) {
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
}

}  // namespace

Pose WorldPose(const Transform& transform) {
    // The position is the transform's own (worked out the same way, and often kept already).
    Pose pose{transform.Position(), transform.LocalRotation(), transform.LocalScale()};
    const Transform* parent = transform.Parent();
    if (parent && !parent->Parent()) {
        // One level up the transform's own rotation is the same product (parent's times own), and
        // often kept already.
        pose.rotation = transform.Rotation();
        pose.scale = parent->LocalScale() * pose.scale;
        return pose;
    }
    for (const Transform* p = parent; p; p = p->Parent()) {
        pose.rotation = p->LocalRotation() * pose.rotation;
        pose.scale = p->LocalScale() * pose.scale;
    }
    return pose;
}

World::World() {
    filter = std::make_unique<PairFilter>();
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    dynamics.setGravity(ToBt(gravity));
    // Only what moved (and what Bullet simulates) gets its bounds updated.
    dynamics.setForceUpdateAllAabbs(false);
    dispatcher.setNearCallback(&World::NearCallback);
    std::fill(std::begin(layerMasks), std::end(layerMasks), 0xFFFFFFFFu);
}

World::~World() {
    for (auto& slot : colliders) {
        if (slot->object) dynamics.removeCollisionObject(slot->object.get());
        slot->owner->slot = nullptr;
    }
    for (auto& body : bodies) {
        if (body->inBullet) dynamics.removeRigidBody(body->body.get());
        body->owner->slot = nullptr;
    }
}

World* World::Current() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    for (auto& installation : Installations())
        if (installation.runtime == runtime)
            if (auto world = installation.world.lock()) return world.get();  // the runtime's hook holds it
    return nullptr;
}

void World::Install(Runtime& runtime) {
    auto& list = Installations();
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const Installation& i) { return i.world.expired(); }),
        list.end());
    for (auto& installation : list)
        if (installation.runtime == &runtime) return;
    // The hook owns the world, so it goes with the runtime (after the runtime's scene).
    auto world = std::make_shared<World>();
    list.push_back({&runtime, world});
    runtime.AddHook(Runtime::Stage::Physics, [world] { world->Step(Time::FixedDeltaTime()); });
    if (!runtime.HasScene()) return;
    auto& scene = runtime.ActiveScene();
    for (auto* body : scene.FindObjectsOfType<Rigidbody>())
        if (body->IsActiveAndEnabled()) world->AddBody(*body);
    for (auto* collider : scene.FindObjectsOfType<Collider>())
        if (collider->IsActiveAndEnabled()) world->AddCollider(*collider);
}

// ---- colliders ------------------------------------------------------------------------------------

BodySlot* World::NearestBody(const Collider& collider) const {
    for (const GameObject* o = &collider.GetGameObject(); o; o = o->Parent())
        if (auto* body = o->GetComponent<Rigidbody>())
            return body->slot && body->slot->world == this ? body->slot : nullptr;
    return nullptr;
}

Collider* World::ColliderOf(const btCollisionObject* object, int part) {
    auto* entry = static_cast<Entry*>(object->getUserPointer());
    if (!entry->isBody) return static_cast<ColliderSlot*>(entry)->owner;
    auto* body = static_cast<BodySlot*>(entry);
    if (body->parts.empty()) return nullptr;
    if (part < 0 || part >= static_cast<int>(body->parts.size())) part = 0;
    return body->parts[part]->owner;
}

int World::FlagsOf(const ColliderSlot& slot) const {
    return (slot.owner->IsTrigger() ? kTrigger : 0) | (slot.body ? kHasBody : 0);
}

void World::AddCollider(Collider& collider) {
    if (collider.slot) return;
    auto owned = std::make_unique<ColliderSlot>();
    ColliderSlot& slot = *owned;
    slot.world = this;
    slot.owner = &collider;
    slot.index = colliders.size();
    colliders.push_back(std::move(owned));
    collider.slot = &slot;
    slot.body = NearestBody(collider);
    if (slot.body) slot.body->attached.push_back(&slot);
    Place(slot);
}

void World::RemoveCollider(Collider& collider, bool report) {
    ColliderSlot* slot = collider.slot;
    if (!slot) return;
    // While a scene unloads nobody hears about exits: half the scene is gone already.
    Runtime* runtime = Runtime::Current();
    bool live = runtime && runtime->HasScene() && &runtime->ActiveScene() == &collider.GetScene();
    ForgetPairs(*slot, report && live);
    Unplace(*slot);
    if (slot->body) RemoveFrom(slot->body->attached, slot);
    collider.slot = nullptr;
    std::size_t i = slot->index;
    std::swap(colliders[i], colliders.back());
    colliders[i]->index = i;
    colliders.pop_back();
    Dispatch();
}

void World::RebuildCollider(Collider& collider) {
    if (!collider.slot) return;
    Unplace(*collider.slot);
    Place(*collider.slot);
}

// A prefab's collider is enabled before the body beside or above it, which then takes it over: its
// own object would be made only to be torn down a moment later (for a crowd, two broadphase
// insertions per member instead of one). Such a collider waits for its body instead; whatever has
// not been taken over by the next step or query is placed on its own then.
bool World::BodyAboutToArrive(const Collider& collider) const {
    for (const GameObject* o = &collider.GetGameObject(); o; o = o->Parent())
        if (const auto* body = o->GetComponent<Rigidbody>()) return !body->slot && body->IsActiveAndEnabled();
    return false;
}

void World::PlaceAwaiting() {
    if (awaiting.empty()) return;
    std::vector<ColliderSlot*> now = std::move(awaiting);
    awaiting.clear();
    for (ColliderSlot* slot : now) {
        if (!slot->awaitingBody) continue;
        slot->awaitingBody = false;
        Place(*slot);
    }
}

void World::Place(ColliderSlot& slot) {
    if (!slot.body && BodyAboutToArrive(*slot.owner)) {
        slot.awaitingBody = true;
        awaiting.push_back(&slot);
        return;
    }
    if (slot.body && !slot.owner->IsTrigger()) {
        slot.body->parts.push_back(&slot);
        RebuildBody(*slot.body);
    } else {
        AddOwnObject(slot);
    }
}

std::shared_ptr<btCollisionShape> World::SharedShape(const Collider& collider, glm::vec3 scale) {
    const ShapeKey key = KeyOf(collider, scale);
    if (std::isnan(key.a) || std::isnan(key.b) || std::isnan(key.c)) return MakeShape(key);  // no order
    std::weak_ptr<btCollisionShape>& kept = shapes[key];
    if (auto shape = kept.lock()) return shape;
    std::shared_ptr<btCollisionShape> shape = MakeShape(key);
    kept = shape;
    // Forget the sizes no collider has any more, once they could be half the list.
    if (shapes.size() >= 2 * shapesAfterSweep + 64) {
        std::erase_if(shapes, [](const auto& entry) { return entry.second.expired(); });
        shapesAfterSweep = shapes.size();
    }
    return shape;
}

void World::Unplace(ColliderSlot& slot) {
    if (slot.awaitingBody) {
        slot.awaitingBody = false;
        RemoveFrom(awaiting, &slot);
        return;
    }
    if (slot.part >= 0) {
        RemoveFrom(slot.body->parts, &slot);
        slot.part = -1;
        RebuildBody(*slot.body);
        slot.shape.reset();  // after the compound that held it is gone
    } else if (slot.object) {
        RemoveOwnObject(slot);
    }
}

// Bullet's broadphase tree takes each new object down the branch nearest to it and rebalances only
// a little per step. A crowd made in one go, row behind row, so grows one long branch that every later
// insertion and pair search walks: a gate taking a crowd to ten thousand took seconds. Past a thousand
// objects the tree is rebuilt, top down, each time an eighth of it has been added since the last time
// (so rebuilding costs O(n log n) over a crowd's growth).
void World::KeepBroadphaseBalanced() {
    constexpr std::size_t kBatch = 128;
    constexpr int kBigTree = 1024;
    constexpr int kLeavesPerGroup = 4;  // below this, Bullet's cubic bottom-up pass
    btDbvt& moving = broadphase.m_sets[0];
    ++addedSinceRebuild;
    if (moving.m_leaves < kBigTree ||
        addedSinceRebuild < std::max<std::size_t>(kBatch, static_cast<std::size_t>(moving.m_leaves) / 8))
        return;
    addedSinceRebuild = 0;
    moving.optimizeTopDown(kLeavesPerGroup);
}

// Poses the slot's own object at slot.pose. A move without a turn keeps the basis and shifts the
// origin by the kept turned centre: the same sums as a full placement, without redoing the turn.
void World::PlaceObject(ColliderSlot& slot) {
    const Collider& collider = *slot.owner;
    slot.turnedCenter = slot.pose.rotation * (collider.Center() * slot.pose.scale);
    btTransform placed(ToBt(slot.pose.rotation), ToBt(slot.pose.position + slot.turnedCenter));
    slot.object->setWorldTransform(placed);
    // Box, sphere and capsule bounds are the origin minus and plus one half size set by the turn.
    const int type = slot.shape->getShapeType();
    slot.halfBoundsKnown = false;
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE)
        return;
    btVector3 lo, hi;
    slot.shape->getAabb(btTransform(placed.getBasis(), btVector3(0, 0, 0)), lo, hi);
    if (lo.x() != -hi.x() || lo.y() != -hi.y() || lo.z() != -hi.z()) return;
    slot.halfBounds = hi;
    slot.halfBoundsKnown = true;
}

void World::AddOwnObject(ColliderSlot& slot) {
    Collider& collider = *slot.owner;
    const GameObject& go = collider.GetGameObject();
    slot.pose = WorldPose(go.GetTransform());
    slot.poseVersionKnown = false;
    slot.layer = ClampLayer(go.Layer());
    slot.shape = SharedShape(collider, slot.pose.scale);
    slot.object = std::make_unique<btCollisionObject>();
    btCollisionObject* object = slot.object.get();
    object->setCollisionShape(slot.shape.get());
    PlaceObject(slot);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserPointer(static_cast<Entry*>(&slot));
    object->setUserIndex(FlagsOf(slot));
    dynamics.addCollisionObject(object, GroupOf(slot.layer), MaskOf(slot.layer));
    KeepBroadphaseBalanced();
    slot.ownBounds = collider.IsTrigger();
    object->setActivationState(slot.ownBounds ? ISLAND_SLEEPING : ACTIVE_TAG);
    slot.awake = true;
    slot.dirty = true;
    if (slot.ownBounds) Bound(slot, glm::vec3(0.0f), true);
}

namespace {
// How many steps of its last motion a trigger's bounds reach ahead, and the slack all round. A
// longer reach means fewer updates of the broadphase and a few more near-miss pairs, which the exact
// test turns away cheaply.
constexpr float kReachSteps = 16.0f;
constexpr float kSlack = 0.05f;

}  // namespace

bool Restage(btDbvtBroadphase& broadphase, btBroadphaseProxy* handle, const btVector3& lo,
             const btVector3& hi) {
    auto* proxy = static_cast<btDbvtProxy*>(handle);
    if (!proxy || proxy->stage < 0 || proxy->stage >= btDbvtBroadphase::STAGECOUNT) return false;
    const auto same = [](const btVector3& a, const btVector3& b) {
        return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
    };
    if (!same(proxy->m_aabbMin, lo) || !same(proxy->m_aabbMax, hi)) return false;
    if (!proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) return false;
    ++broadphase.m_updates_call;
    btDbvtProxy*& from = broadphase.m_stageRoots[proxy->stage];
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        from = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    proxy->stage = broadphase.m_stageCurrent;
    btDbvtProxy*& to = broadphase.m_stageRoots[proxy->stage];
    proxy->links[0] = nullptr;
    proxy->links[1] = to;
    if (to) to->links[0] = proxy;
    to = proxy;
    return true;
}

void World::Bound(ColliderSlot& slot, glm::vec3 motion, bool force) {
    btVector3 lo, hi;
    if (slot.halfBoundsKnown) {
        const btVector3& origin = slot.object->getWorldTransform().getOrigin();
        lo = origin - slot.halfBounds;
        hi = origin + slot.halfBounds;
    } else {
        slot.shape->getAabb(slot.object->getWorldTransform(), lo, hi);
    }
    const glm::vec3 min = ToGlm(lo), max = ToGlm(hi);
    if (force || !glm::all(glm::greaterThanEqual(min, slot.boundsMin)) ||
        !glm::all(glm::lessThanEqual(max, slot.boundsMax))) {
        const glm::vec3 reach = motion * kReachSteps;
        slot.boundsMin = min - kSlack + glm::min(reach, glm::vec3(0.0f));
        slot.boundsMax = max + kSlack + glm::max(reach, glm::vec3(0.0f));
    }
    // Unchanged bounds cost the broadphase a containment test; handing them over every step the
    // trigger moves keeps it among the moving proxies (one left alone for two steps is moved to the
    // tree of still ones, and back at its next move, each time at the price of a new pair search).
    const btVector3 boundsLo = ToBt(slot.boundsMin), boundsHi = ToBt(slot.boundsMax);
    if (!Restage(broadphase, slot.object->getBroadphaseHandle(), boundsLo, boundsHi))
        broadphase.setAabb(slot.object->getBroadphaseHandle(), boundsLo, boundsHi, &dispatcher);
}

void World::RemoveOwnObject(ColliderSlot& slot) {
    dynamics.removeCollisionObject(slot.object.get());
    slot.object.reset();
    slot.shape.reset();
}

// ---- bodies ---------------------------------------------------------------------------------------

btRigidBody* World::BulletBody(const Rigidbody& rb) const {
    return rb.slot && rb.slot->inBullet ? rb.slot->body.get() : nullptr;
}

void World::AddBody(Rigidbody& rb) {
    if (rb.slot) return;
    auto owned = std::make_unique<BodySlot>();
    BodySlot& body = *owned;
    body.world = this;
    body.owner = &rb;
    body.index = bodies.size();
    bodies.push_back(std::move(owned));
    rb.slot = &body;
    // Colliders below it that were bodiless or belonged to a body further up now belong to it.
    std::vector<BodySlot*> formerBodies;
    for (Collider* collider : rb.GetGameObject().GetComponentsInChildren<Collider>(true)) {
        ColliderSlot* slot = collider->slot;
        if (!slot || slot->world != this || NearestBody(*collider) != &body) continue;
        if (slot->awaitingBody) {
            slot->awaitingBody = false;
            RemoveFrom(awaiting, slot);
        }
        if (slot->part >= 0) {
            RemoveFrom(slot->body->parts, slot);
            slot->part = -1;
            formerBodies.push_back(slot->body);
        } else if (slot->object) {
            RemoveOwnObject(*slot);
        }
        if (slot->body) RemoveFrom(slot->body->attached, slot);
        slot->body = &body;
        body.attached.push_back(slot);
        if (collider->IsTrigger())
            AddOwnObject(*slot);
        else
            body.parts.push_back(slot);
    }
    for (BodySlot* former : formerBodies)
        RebuildBody(*former);
    RebuildBody(body);
    if (!rb.IsKinematic() && body.inBullet) {
        body.body->setLinearVelocity(ToBt(rb.velocity));
        body.body->setAngularVelocity(ToBt(rb.angularVelocity));
    }
}

void World::RemoveBody(Rigidbody& rb, bool readopt) {
    BodySlot* body = rb.slot;
    if (!body) return;
    if (body->inBullet) {
        if (!rb.IsKinematic()) {
            rb.velocity = ToGlm(body->body->getLinearVelocity());
            rb.angularVelocity = ToGlm(body->body->getAngularVelocity());
        }
        dynamics.removeRigidBody(body->body.get());
        body->inBullet = false;
    }
    auto attached = std::move(body->attached);
    body->parts.clear();
    rb.slot = nullptr;
    for (ColliderSlot* slot : attached) {
        if (slot->object) RemoveOwnObject(*slot);
        slot->part = -1;
        slot->body = nullptr;
    }
    body->compound.reset();  // before the parts' shapes
    std::vector<BodySlot*> adopters;
    for (ColliderSlot* slot : attached) {
        slot->shape.reset();
        slot->body = readopt ? NearestBody(*slot->owner) : nullptr;
        if (slot->body) slot->body->attached.push_back(slot);
        if (slot->body && !slot->owner->IsTrigger()) {
            slot->body->parts.push_back(slot);
            if (std::find(adopters.begin(), adopters.end(), slot->body) == adopters.end())
                adopters.push_back(slot->body);
        } else {
            AddOwnObject(*slot);
        }
    }
    for (BodySlot* adopter : adopters)
        RebuildBody(*adopter);
    std::size_t i = body->index;
    std::swap(bodies[i], bodies.back());
    bodies[i]->index = i;
    bodies.pop_back();
    simulatedStale = true;
}

const std::vector<BodySlot*>& World::Simulated() {
    if (simulatedStale) {
        simulated.clear();
        for (auto& body : bodies)
            if (body->inBullet) simulated.push_back(body.get());
        simulatedStale = false;
    }
    return simulated;
}

void World::RebuildBody(BodySlot& body) {
    simulatedStale = true;
    Rigidbody& rb = *body.owner;
    if (body.inBullet) {
        dynamics.removeRigidBody(body.body.get());
        body.inBullet = false;
    }
    body.pose = WorldPose(rb.GetTransform());
    body.layer = ClampLayer(rb.GetGameObject().Layer());
    std::unique_ptr<btCompoundShape> compound;
    if (!body.parts.empty()) {
        // Always a tree of the parts, even of one: a pair of compounds takes Bullet's
        // compound-against-compound path only when both have one, and the other path costs a pile
        // of items several times more.
        compound = std::make_unique<btCompoundShape>(true);
        glm::quat toBody = glm::inverse(body.pose.rotation);
        for (std::size_t i = 0; i < body.parts.size(); ++i) {
            ColliderSlot& part = *body.parts[i];
            part.part = static_cast<int>(i);
            Pose pose = WorldPose(part.owner->GetTransform());
            part.pose = pose;
            part.layer = ClampLayer(part.owner->GetGameObject().Layer());
            part.shape = SharedShape(*part.owner, pose.scale);
            glm::vec3 center = pose.position + pose.rotation * (part.owner->Center() * pose.scale);
            btTransform local(ToBt(toBody * pose.rotation), ToBt(toBody * (center - body.pose.position)));
            compound->addChildShape(local, part.shape.get());
        }
    }
    btCollisionShape* shape = compound ? static_cast<btCollisionShape*>(compound.get()) : &noShape;
    // A kinematic body with nothing solid has nothing for Bullet to do: its triggers carry it. Its
    // Bullet body is made the first time it has something to simulate (a crowd member's two bodies
    // cost nothing until the member is thrown).
    const bool idle = body.parts.empty() && rb.IsKinematic();
    body.compound = std::move(compound);
    if (idle && !body.body) return;
    if (!body.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, shape);
        body.body = std::make_unique<btRigidBody>(info);
        body.body->setUserPointer(static_cast<Entry*>(&body));
    } else {
        body.body->setCollisionShape(shape);
    }
    btTransform pose(ToBt(body.pose.rotation), ToBt(body.pose.position));
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    ApplyBodyProperties(body);
    if (idle) return;
    int group = body.parts.empty() ? 0 : GroupOf(body.layer);
    int mask = body.parts.empty() ? 0 : MaskOf(body.layer);
    dynamics.addRigidBody(body.body.get(), group, mask);
    KeepBroadphaseBalanced();
    ApplyGravity(body);  // adding resets it to the world's
    body.inBullet = true;
    body.asleepWritten = false;
    body.body->activate(true);
}

void World::ApplyBodyProperties(BodySlot& body) {
    if (!body.body) return;  // applied when it is made
    Rigidbody& rb = *body.owner;
    btRigidBody& b = *body.body;
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.IsKinematic()) {
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags(flags |
                            btCollisionObject::CF_KINEMATIC_OBJECT);  // setMassProps(0) made it static
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (body.compound)
            body.compound->calculateLocalInertia(rb.mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (rb.mass / 6.0f);  // a unit cube's, for a body without shapes
        b.setMassProps(rb.mass, inertia);
        b.setCollisionFlags(flags);
        b.updateInertiaTensor();
    }
    b.setDamping(1.0f - std::exp(-rb.drag), 1.0f - std::exp(-rb.angularDrag));
    b.setSleepingThresholds(rb.sleepThreshold, rb.sleepThreshold);
    b.setFriction(rb.friction);
    b.setRollingFriction(rb.rollingFriction);
    b.setRestitution(rb.bounciness);
    b.setUserIndex(kHasBody | (rb.IsKinematic() ? 0 : kDynamic));
    ApplyGravity(body);
}

void World::ApplyGravity(BodySlot& body) {
    btRigidBody& b = *body.body;
    if (body.owner->useGravity && !body.owner->IsKinematic()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(ToBt(gravity));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

void World::BodyChanged(Rigidbody& rb, bool kinematicSwitched) {
    BodySlot* body = rb.slot;
    if (!body) return;
    if (kinematicSwitched) {
        // Out of the world, flags, mass and inertia, pose from the transform, back in, awake.
        RebuildBody(*body);
        if (body->inBullet) {
            body->body->setLinearVelocity(btVector3(0, 0, 0));
            body->body->setAngularVelocity(btVector3(0, 0, 0));
        }
        // Its own triggers pair differently now.
        for (ColliderSlot* slot : body->attached)
            if (slot->object) {
                RemoveOwnObject(*slot);
                AddOwnObject(*slot);
            }
        return;
    }
    ApplyBodyProperties(*body);
    if (body->inBullet) body->body->activate(true);
}

void World::SetGravity(glm::vec3 value) {
    gravity = value;
    dynamics.setGravity(ToBt(value));
    for (auto& body : bodies)
        if (body->inBullet && !body->owner->IsKinematic()) {
            ApplyGravity(*body);
            body->body->activate(true);
        }
}

void World::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        layerMasks[a] &= ~(1u << b);
        layerMasks[b] &= ~(1u << a);
    } else {
        layerMasks[a] |= 1u << b;
        layerMasks[b] |= 1u << a;
    }
    // Pairs are filtered when they form: re-add what is on those layers. Pairs that no longer form
    // exit at the next step.
    for (auto& slot : colliders)
        if (slot->object && (slot->layer == a || slot->layer == b)) {
            RemoveOwnObject(*slot);
            AddOwnObject(*slot);
        }
    for (auto& body : bodies)
        if (body->inBullet && (body->layer == a || body->layer == b)) RebuildBody(*body);
}

// ---- step -----------------------------------------------------------------------------------------

void World::SyncBodies(bool forQueries) {
    float dt = Time::FixedDeltaTime();
    for (BodySlot* owned : Simulated()) {
        BodySlot& body = *owned;
        if (!body.inBullet) continue;
        Rigidbody& rb = *body.owner;
        Pose pose = WorldPose(rb.GetTransform());
        if ((!body.parts.empty() && pose.scale != body.pose.scale) ||
            ClampLayer(rb.GetGameObject().Layer()) != body.layer) {
            RebuildBody(body);
            continue;
        }
        btRigidBody& b = *body.body;
        if (pose.position != body.pose.position || pose.rotation != body.pose.rotation) {
            btTransform t(ToBt(pose.rotation), ToBt(pose.position));
            b.setWorldTransform(t);
            // A kinematic body's velocity comes from the move; a dynamic one is teleported.
            if (!rb.IsKinematic()) b.setInterpolationWorldTransform(t);
            b.activate(true);
            body.pose = pose;
            body.asleepWritten = false;
            if (forQueries) dynamics.updateSingleAabb(&b);
        }
        if (forQueries || rb.IsKinematic()) continue;
        if (body.pendingAngularAcceleration != glm::vec3(0.0f)) {
            b.setAngularVelocity(b.getAngularVelocity() + ToBt(body.pendingAngularAcceleration * dt));
            body.pendingAngularAcceleration = glm::vec3(0.0f);
        }
        body.velocityBefore = ToGlm(b.getLinearVelocity());
        body.angularVelocityBefore = ToGlm(b.getAngularVelocity());
    }
}

void World::SyncColliders(bool forQueries) {
    // A big crowd's slots, colliders and objects are scattered heap blocks: each is asked for a few
    // places ahead, in the order the loop reaches them (the slot, then what it points at), so their
    // loads overlap.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = colliders.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(colliders[i + kAhead].get());
        if (i + kAhead / 2 < count) {
            const ColliderSlot& soon = *colliders[i + kAhead / 2];
            __builtin_prefetch(soon.owner);
            __builtin_prefetch(soon.object.get());
        }
        if (i + 2 < count) __builtin_prefetch(&colliders[i + 2]->owner->GetGameObject().GetTransform());
        ColliderSlot& slot = *colliders[i];
        if (!slot.object) continue;  // parts move with their body
        const GameObject& go = slot.owner->GetGameObject();
        const std::uint32_t version = go.GetTransform().WorldVersion();
        bool moved = false;
        if (!slot.poseVersionKnown || version != slot.poseVersion || ClampLayer(go.Layer()) != slot.layer) {
            Pose pose = WorldPose(go.GetTransform());
            if (pose.scale != slot.pose.scale || ClampLayer(go.Layer()) != slot.layer) {
                RemoveOwnObject(slot);
                AddOwnObject(slot);
                if (forQueries && !slot.ownBounds) dynamics.updateSingleAabb(slot.object.get());
                continue;
            }
            moved = pose.position != slot.pose.position || pose.rotation != slot.pose.rotation;
            if (moved) {
                const glm::vec3 motion = pose.position - slot.pose.position;
                const bool turned = pose.rotation != slot.pose.rotation;
                slot.pose = pose;
                if (turned) {
                    PlaceObject(slot);
                } else {
                    btTransform placed = slot.object->getWorldTransform();
                    placed.setOrigin(ToBt(pose.position + slot.turnedCenter));
                    slot.object->setWorldTransform(placed);
                }
                if (slot.ownBounds) Bound(slot, motion, false);
            }
            slot.poseVersion = version;
            slot.poseVersionKnown = true;
        }
        if (forQueries) {
            if (moved) {
                if (!slot.ownBounds) dynamics.updateSingleAabb(slot.object.get());
                slot.dirty = true;
            }
            continue;
        }
        // Awake for the steps it moves in; asleep, its pairs with sleeping partners keep their state.
        // A trigger with bounds of its own stays asleep in Bullet, which would re-bound it, and is
        // awake for its pairs only.
        if (slot.ownBounds) {
            slot.awake = moved || slot.dirty;
            slot.dirty = false;
        } else if (moved || slot.dirty) {
            if (!slot.awake) slot.object->setActivationState(ACTIVE_TAG);
            slot.awake = true;
            slot.dirty = false;
        } else if (slot.awake) {
            slot.object->setActivationState(ISLAND_SLEEPING);
            slot.awake = false;
        }
    }
}

void World::WriteBackBodies() {
    for (BodySlot* owned : Simulated()) {
        BodySlot& body = *owned;
        if (!body.inBullet || body.owner->IsKinematic()) continue;
        btRigidBody& b = *body.body;
        if (!b.isActive()) {
            if (body.asleepWritten) continue;
            body.asleepWritten = true;
        } else {
            body.asleepWritten = false;
        }
        Transform& transform = body.owner->GetTransform();
        const btTransform& t = b.getWorldTransform();
        transform.SetPosition(ToGlm(t.getOrigin()));
        transform.SetRotation(ToGlm(t.getRotation()));
        // What the transform reads back, so that only a real move counts as a teleport next step.
        Pose pose = WorldPose(transform);
        body.pose.position = pose.position;
        body.pose.rotation = pose.rotation;
    }
}

void World::SyncTransforms() {
    PlaceAwaiting();
    SyncBodies(true);
    SyncColliders(true);
}

namespace {
// A sweep that sees what the body collides with, never the body itself nor triggers.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btCollisionObject* self, btVector3 from, btVector3 to)
        : ClosestConvexResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self || (other->getUserIndex() & kTrigger)) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
};
}  // namespace

// Bullet's own swept tests skip compound shapes, and every body here is one: a body that would move
// further than its inner sphere in this step sweeps that sphere along its motion first, and slows to
// reach no further than the first thing in the way; the contact there stops it in the next step.
void World::SweepFastBodies(float dt) {
    for (BodySlot* owned : Simulated()) {
        BodySlot& body = *owned;
        if (!body.inBullet || !body.compound || !body.owner->continuousCollision || body.owner->IsKinematic())
            continue;
        btRigidBody& b = *body.body;
        if (!b.isActive()) continue;
        const btVector3 motion = (b.getLinearVelocity() + b.getGravity() * dt) * dt;
        btVector3 center;
        btScalar radius = 0;
        body.compound->getBoundingSphere(center, radius);
        const btScalar inner = radius * 0.5f;
        if (motion.length2() <= inner * inner) continue;
        const btVector3 from = b.getWorldTransform() * center;
        btSphereShape sphere(inner);
        SweepCallback callback(&b, from, from + motion);
        callback.m_collisionFilterGroup = b.getBroadphaseHandle()->m_collisionFilterGroup;
        callback.m_collisionFilterMask = b.getBroadphaseHandle()->m_collisionFilterMask;
        dynamics.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), from + motion), callback);
        if (callback.hasHit() && callback.m_closestHitFraction < 1.0f)
            b.setLinearVelocity(b.getLinearVelocity() *
                                std::max(callback.m_closestHitFraction, btScalar(0.05)));
    }
}

void World::DetectOnly(float dt) {
    // What stepSimulation(dt, 0) does that has any effect when Bullet holds no rigid body: the
    // dispatch info of its one sub-step, then collision detection (none at all for a zero step).
    // The rest walks every collision object to no effect: kinematic states to save, islands of
    // bodies (objects of their own are static and in none, and each full step tags them afresh),
    // motion to integrate and motion states to write.
    if (btFuzzyZero(dt)) return;
    btDispatcherInfo& info = dynamics.getDispatchInfo();
    info.m_timeStep = dt;
    info.m_stepCount = 0;
    info.m_debugDraw = dynamics.getDebugDrawer();
    dynamics.performDiscreteCollisionDetection();
}

void World::Step(float dt) {
    ++step;
    PlaceAwaiting();
    SyncBodies(false);
    SyncColliders(false);
    SweepFastBodies(dt);
    if (Simulated().empty() && dynamics.getNumConstraints() == 0)
        DetectOnly(dt);
    else
        dynamics.stepSimulation(dt, 0);
    WriteBackBodies();
    CollectPairs();
    Dispatch();
}

// ---- pairs ----------------------------------------------------------------------------------------
//
// Trigger pairs never reach Bullet's contact generation: the near callback tests the shapes for
// overlap itself, exactly and without depth (see overlap.h), and Bullet keeps no manifold for them.
// A pair whose objects both sleep is not tested and keeps its state. Solid pairs go through Bullet,
// and their contacts are read from the manifolds after the step.

void World::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if ((o0->getUserIndex() | o1->getUserIndex()) & kTrigger) {
        static_cast<Entry*>(o0->getUserPointer())->world->TriggerPair(*o0, *o1);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

namespace {
// False for a shape that is none of the three.
bool Describe(const btCollisionShape& shape, const btTransform& pose, Solid& out) {
    out.center = ToGlm(pose.getOrigin());
    const btMatrix3x3& basis = pose.getBasis();
    for (int c = 0; c < 3; ++c)
        out.axes[c] = ToGlm(basis.getColumn(c));
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            out.kind = Solid::Kind::Box;
            out.half = ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            return true;
        case SPHERE_SHAPE_PROXYTYPE:
            out.kind = Solid::Kind::Sphere;
            out.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto& capsule = static_cast<const btCapsuleShape&>(shape);
            out.kind = Solid::Kind::Capsule;
            out.radius = capsule.getRadius();
            glm::vec3 axis = out.axes[capsule.getUpAxis()] * capsule.getHalfHeight();
            out.a = out.center - axis;
            out.b = out.center + axis;
            return true;
        }
        default: return false;
    }
}

// Whether the object moved in this step (or is new): its trigger pairs are tested again.
bool Moving(const btCollisionObject& object) {
    if (object.isActive()) return true;
    auto* entry = static_cast<const Entry*>(object.getUserPointer());
    return !entry->isBody && static_cast<const ColliderSlot*>(entry)->awake;
}

// The colliders of one side of a pair with their placed shapes: one, or a body's parts.
int Solids(const btCollisionObject& object, Collider** colliders, Solid* solids, int capacity) {
    auto* entry = static_cast<Entry*>(object.getUserPointer());
    if (!entry->isBody) {
        colliders[0] = static_cast<ColliderSlot*>(entry)->owner;
        return Describe(*object.getCollisionShape(), object.getWorldTransform(), solids[0]) ? 1 : 0;
    }
    auto* body = static_cast<BodySlot*>(entry);
    if (!body->compound) return 0;
    int n = 0;
    for (int i = 0; i < body->compound->getNumChildShapes() && n < capacity; ++i) {
        btTransform pose = object.getWorldTransform() * body->compound->getChildTransform(i);
        if (!Describe(*body->compound->getChildShape(i), pose, solids[n])) continue;
        colliders[n++] = body->parts[i]->owner;
    }
    return n;
}
}  // namespace

void World::TriggerPair(const btCollisionObject& o0, const btCollisionObject& o1) {
    constexpr int kMaxParts = 16;  // parts beyond these on one body are not tested against triggers
    Collider* c0[kMaxParts];
    Collider* c1[kMaxParts];
    Solid s0[kMaxParts], s1[kMaxParts];
    int n0 = Solids(o0, c0, s0, kMaxParts), n1 = Solids(o1, c1, s1, kMaxParts);
    bool tested = Moving(o0) || Moving(o1);
    for (int i = 0; i < n0; ++i)
        for (int j = 0; j < n1; ++j) {
            if (!c0[i]->IsTrigger() && !c1[j]->IsTrigger()) continue;
            if (!tested) {
                if (auto it = pairs.find(PairKey(*c0[i], *c1[j])); it != pairs.end()) it->second.seen = step;
            } else if (Overlap(s0[i], s1[j])) {
                TouchTrigger(*c0[i], *c1[j]);
            }
        }
}

void World::TouchTrigger(Collider& c0, Collider& c1) {
    std::uint64_t key = PairKey(c0, c1);
    if (auto it = pairs.find(key); it != pairs.end()) {
        it->second.seen = step;
        return;
    }
    // The trigger's side is told first.
    bool firstIs0 = c0.IsTrigger() != c1.IsTrigger() ? c0.IsTrigger() : c0.Id().index < c1.Id().index;
    Collider& a = firstIs0 ? c0 : c1;
    Collider& b = firstIs0 ? c1 : c0;
    AddPair(key, a, b, true);
    queue.push_back(Event{Event::Kind::TriggerEnter, key, Ref<Collider>(a), Ref<Collider>(b), {}, {}});
}

void World::AddPair(std::uint64_t key, Collider& a, Collider& b, bool trigger) {
    pairs.emplace(key, Pair{Ref<Collider>(a), Ref<Collider>(b), trigger, false, step});
    a.slot->pairKeys.push_back(key);
    b.slot->pairKeys.push_back(key);
}

void World::CollectPairs() {
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        int deepest = 0;
        for (int j = 1; j < points; ++j)
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = j;
        const btManifoldPoint& point = m->getContactPoint(deepest);
        Collider* c0 = ColliderOf(m->getBody0(), point.m_index0);
        Collider* c1 = ColliderOf(m->getBody1(), point.m_index1);
        if (c0 && c1) TouchContact(*c0, *c1, *m, deepest);
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.seen == step) {
            ++it;
            continue;
        }
        Pair pair = it->second;
        std::uint64_t key = it->first;
        it = pairs.erase(it);
        ErasePairKey(pair.a.Get(), key);
        ErasePairKey(pair.b.Get(), key);
        if (pair.trigger && pair.reported)
            queue.push_back(Event{Event::Kind::TriggerExit, key, pair.a, pair.b, {}, {}});
    }
}

void World::TouchContact(Collider& c0, Collider& c1, const btPersistentManifold& m, int deepest) {
    std::uint64_t key = PairKey(c0, c1);
    if (auto it = pairs.find(key); it != pairs.end()) {
        it->second.seen = step;
        return;
    }
    // A contact lasts while the manifold has points, but starts only on touching.
    const btManifoldPoint& point = m.getContactPoint(deepest);
    if (point.getDistance() > 0) return;
    // The dynamic body's side is told first.
    bool d0 = m.getBody0()->getUserIndex() & kDynamic, d1 = m.getBody1()->getUserIndex() & kDynamic;
    bool firstIs0 = d0 != d1 ? d0 : c0.Id().index < c1.Id().index;
    Collider& a = firstIs0 ? c0 : c1;
    Collider& b = firstIs0 ? c1 : c0;
    AddPair(key, a, b, false);
    btVector3 where = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
    glm::vec3 normalOn1 = ToGlm(point.m_normalWorldOnB);  // points from body 1 towards body 0
    glm::vec3 v0 = VelocityAt(m.getBody0(), where), v1 = VelocityAt(m.getBody1(), where);
    Collision for0{&c1, ToGlm(where), normalOn1, v0 - v1};
    Collision for1{&c0, ToGlm(where), -normalOn1, v1 - v0};
    queue.push_back(Event{Event::Kind::CollisionEnter, key, Ref<Collider>(a), Ref<Collider>(b),
                          firstIs0 ? for0 : for1, firstIs0 ? for1 : for0});
}

void World::ForgetPairs(ColliderSlot& slot, bool report) {
    auto keys = std::move(slot.pairKeys);
    slot.pairKeys.clear();
    for (std::uint64_t key : keys) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        Pair pair = it->second;
        pairs.erase(it);
        Collider* other = pair.a.Get() == slot.owner ? pair.b.Get() : pair.a.Get();
        ErasePairKey(other, key);
        if (report && pair.trigger && pair.reported)
            queue.push_back(Event{Event::Kind::TriggerExit, key, pair.a, pair.b, {}, {}});
    }
}

void World::ErasePairKey(Collider* collider, std::uint64_t key) {
    if (!collider || !collider->slot) return;
    auto& keys = collider->slot->pairKeys;
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return;
    *it = keys.back();
    keys.pop_back();
}

int World::TriggerPairCount() const {
    return static_cast<int>(
        std::count_if(pairs.begin(), pairs.end(), [](const auto& p) { return p.second.trigger; }));
}

// ---- callbacks ------------------------------------------------------------------------------------

namespace {

template <class F>
void NotifyObject(GameObject& go, F&& call) {
    Ref<GameObject> object(go);
    if (go.IsDestroyPending() || !go.ActiveInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    targets.reserve(go.Components().size());
    for (auto& c : go.Components())
        targets.emplace_back(c.get());
    for (auto& target : targets) {
        if (!object || !object->ActiveInHierarchy()) return;
        Component* c = target.Get();
        if (!c || c->IsDestroyPending()) continue;
        try {
            call(*c);
        } catch (const std::exception& e) {
            Log("physics")->error("{} on '{}' threw in a physics callback: {}", TypeNameOf(*c), go.Name(),
                                  e.what());
        } catch (...) {
            Log("physics")->error("{} on '{}' threw in a physics callback", TypeNameOf(*c), go.Name());
        }
    }
}

// The collider's object, and its body's object when that is another one.
template <class F>
void Notify(Collider& self, F&& call) {
    Ref<GameObject> bodyObject;
    if (Rigidbody* body = self.AttachedRigidbody(); body && &body->GetGameObject() != &self.GetGameObject())
        bodyObject = Ref<GameObject>(body->GetGameObject());
    NotifyObject(self.GetGameObject(), call);
    if (GameObject* o = bodyObject.Get()) NotifyObject(*o, call);
}

}  // namespace

void World::Dispatch() {
    if (dispatching) return;
    dispatching = true;
    // Callbacks may queue more (exits of colliders they disable); those are handed out in turn.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Event event = queue[i];
        Deliver(event);
    }
    queue.clear();
    dispatching = false;
}

void World::Deliver(Event& event) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b) return;
    switch (event.kind) {
        case Event::Kind::TriggerEnter: {
            auto it = pairs.find(event.key);
            if (it == pairs.end() || it->second.reported) return;  // one side left before it was told
            it->second.reported = true;
            Ref<Collider> refB(b), refA(a);
            Notify(*a, [&](Component& c) {
                if (Collider* other = refB.Get()) c.OnTriggerEnter(*other);
            });
            Notify(*b, [&](Component& c) {
                if (Collider* other = refA.Get()) c.OnTriggerEnter(*other);
            });
            break;
        }
        case Event::Kind::TriggerExit: {
            Ref<Collider> refB(b), refA(a);
            Notify(*a, [&](Component& c) {
                if (Collider* other = refB.Get()) c.OnTriggerExit(*other);
            });
            Notify(*b, [&](Component& c) {
                if (Collider* other = refA.Get()) c.OnTriggerExit(*other);
            });
            break;
        }
        case Event::Kind::CollisionEnter: {
            if (pairs.find(event.key) == pairs.end()) return;
            Notify(*a, [&](Component& c) { c.OnCollisionEnter(event.forA); });
            Notify(*b, [&](Component& c) { c.OnCollisionEnter(event.forB); });
            break;
        }
    }
}

// ---- queries --------------------------------------------------------------------------------------

namespace {

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t layers, bool triggers)
        : ClosestRayResultCallback(from, to), layers(layers), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(proxy, layers, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::uint32_t layers;
    bool triggers;
    int part = -1;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, std::uint32_t layers, bool triggers)
        : probe(probe), layers(layers), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(proxy, layers, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (point.getDistance() > 0) return 0;
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        found.push_back({other, probeFirst ? index1 : index0});
        return 0;
    }
    const btCollisionObject* probe;
    std::uint32_t layers;
    bool triggers;
    std::vector<std::pair<const btCollisionObject*, int>> found;
};

}  // namespace

bool World::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit, float maxDistance,
                    std::uint32_t mask) {
    PlaceAwaiting();
    float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    float distance = std::isinf(maxDistance) ? kInfiniteRay : maxDistance;
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / length * distance);
    RayCallback callback(from, to, mask, queriesHitTriggers);
    dynamics.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    Collider* collider = ColliderOf(callback.m_collisionObject, callback.part);
    if (!collider) return false;
    if (hit) {
        hit->collider = collider;
        hit->point = ToGlm(callback.m_hitPointWorld);
        hit->normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
        hit->distance = callback.m_closestHitFraction * distance;
    }
    return true;
}

int World::OverlapSphereCount(glm::vec3 center, float radius, std::uint32_t mask) {
    PlaceAwaiting();
    btSphereShape sphere(std::max(radius, kMinExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(&probe, mask, queriesHitTriggers);
    dynamics.contactTest(&probe, callback);
    std::vector<Collider*> colliders;
    for (auto& [object, part] : callback.found)
        if (Collider* c = ColliderOf(object, part);
            c && std::find(colliders.begin(), colliders.end(), c) == colliders.end())
            colliders.push_back(c);
    return static_cast<int>(colliders.size());
}

}  // namespace ck::physics_detail
