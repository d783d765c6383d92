// The static face of the physics world of the running runtime.
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/detail/world.h"

namespace ck {

using physics_detail::World;

// Hands the runtime straight to World::Install. Every other method here looks up World::Current()
// anew on each call and keeps no pointer, so each call acts on whichever world is current at that
// moment.
void Physics::Install(Runtime& runtime) {
    World::Install(runtime);
}

bool Physics::Installed() {
    return World::Current() != nullptr;
}

// Without a world the && stops early: the result is false and hit is left untouched.
bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    World* world = World::Current();
    return world && world->Raycast(origin, direction, &hit, maxDistance, layerMask);
}

// Passes a null hit, for callers that need only a yes or no.
bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask) {
    World* world = World::Current();
    return world && world->Raycast(origin, direction, nullptr, maxDistance, layerMask);
}

int Physics::OverlapSphereCount(glm::vec3 center, float radius, std::uint32_t layerMask) {
    World* world = World::Current();
    return world ? world->OverlapSphereCount(center, radius, layerMask) : 0;
}

void Physics::SyncTransforms() {
    if (World* world = World::Current()) world->SyncTransforms();
}

// With no world this answers true, the documented default, rather than false.
bool Physics::QueriesHitTriggers() {
    World* world = World::Current();
    return !world || world->queriesHitTriggers;
}

// Without a world the value is dropped, not remembered, so settings made before Install have no
// effect. The same goes for the other setters here.
void Physics::SetQueriesHitTriggers(bool value) {
    if (World* world = World::Current()) world->queriesHitTriggers = value;
}

glm::vec3 Physics::Gravity() {
    World* world = World::Current();
    return world ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(glm::vec3 value) {
    if (World* world = World::Current()) world->SetGravity(value);
}

float Physics::BoundsPrediction() {
    World* world = World::Current();
    return world ? world->BoundsPrediction() : 2.0f;
}

// Negative sizes are raised to 0, so -1 is stored as 0.
void Physics::SetBoundsPrediction(float sizes) {
    if (World* world = World::Current()) world->SetBoundsPrediction(std::max(sizes, 0.0f));
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (World* world = World::Current()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

// The range is checked before the world is asked, so layer 32 or -1 gives false, the same answer
// as for a pair that is not ignored.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    World* world = World::Current();
    if (!world || layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return world->LayersIgnored(layerA, layerB);
}

int Physics::BodyCount() {
    World* world = World::Current();
    return world ? world->ObjectCount() : 0;
}

int Physics::TriggerPairCount() {
    World* world = World::Current();
    return world ? world->TriggerPairCount() : 0;
}

}  // namespace ck
