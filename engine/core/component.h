// Base of every behaviour attached to a game object, with the lifecycle the scene drives.
//
// Lifecycle, in order: Awake (when added to an object active in the hierarchy, else at its first
// activation), OnEnable, Start (once, before its first Update), Update every frame, LateUpdate after
// every frame, OnDisable, OnDestroy. FixedUpdate and the physics callbacks run between fixed steps.
// Deactivating the object ends its components' routines; Destroy is carried out at the end of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ck {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    // True once Destroy was called on it or its object; it goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;  // defined in game_object.h

    // For a component whose per-frame calls another makes for it (one pass over many alike): it
    // leaves the scene's update, late-update and fixed-update walks for good, at its next turn in each.
    void LeaveFrameWalks() { unwalked = kNoUpdate | kNoLateUpdate | kNoFixedUpdate; }

    // Physics callbacks, delivered after each fixed step to the components of both objects.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override one of these three leaves that walk after its first call,
    // so a scene of many plain components walks only those with per-frame work.
    virtual void Update() { unwalked |= kNoUpdate; }
    virtual void LateUpdate() { unwalked |= kNoLateUpdate; }
    virtual void FixedUpdate() { unwalked |= kNoFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    enum : std::uint8_t { kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4 };

    GameObject* gameObject = nullptr;
    bool enabled = true;  // the component's own flag
    bool awoken = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool started = false;
    bool startQueued = false;
    bool destroyPending = false;
    std::uint8_t unwalked = 0;  // the walks it has left (kNo... bits)
    // Where the scene lists it, so destroying it clears its entries without a search.
    std::uint32_t walkSlot[3] = {0, 0, 0};  // in the update, late-update and fixed-update walks
    std::size_t startSlot = 0;              // in the start queue, while startQueued
    std::size_t assemblySlot = 0;           // in the assembly queue, while assembling
};

}  // namespace ck
