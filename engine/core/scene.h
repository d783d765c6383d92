// A scene: owns its game objects, drives their components' lifecycle and runs their routines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace ck {

class Scene {
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    // Unloading: OnDisable and OnDestroy for everything, children before parents.
    ~Scene();

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }

    GameObject& CreateGameObject(std::string objectName, Transform* parent = nullptr);
    // Deferred to the end of the frame; the object's children go with it.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // While assembling (nested scopes allowed), new components wait with Awake/OnEnable until the
    // outermost scope ends, so a whole object tree can be built and configured first.
    void BeginAssembly() { ++assembling; }
    void EndAssembly();
    bool Assembling() const { return assembling > 0; }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& obj : objects) {
            if (!obj || obj->IsDestroyPending()) continue;
            if (!includeInactive && !obj->ActiveInHierarchy()) continue;
            for (auto* t : obj->GetComponents<T>())
                out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& obj : objects) {
            if (!obj || obj->IsDestroyPending()) continue;
            if (!includeInactive && !obj->ActiveInHierarchy()) continue;
            if (auto* t = obj->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    GameObject* Find(std::string_view objectName) const;  // active objects only
    GameObject* FindWithTag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const;
    // How many objects were ever created here: a cheap way to tell that a search could find more.
    std::uint64_t CreatedCount() const { return created; }

    RoutineScheduler& Routines() { return routines; }

    // Frame stages, called by the Runtime in its order.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();

private:
    friend class GameObject;
    friend class Component;
    void Awaken(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Unlist(Component& component);
    void Compact();
    template <class F>
    void Guarded(Component& c, const char* stage, F&& call);
    template <class F>
    void Walk(int walk, const char* stage, F&& call);

    std::string name;
    int buildIndex;
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order; null where destroyed
    // The per-frame walks (update, late update, fixed update), each in Awake order; null where a
    // component was destroyed or has left the walk.
    std::vector<Component*> walks[3];
    std::vector<Component*> startQueue;
    std::vector<Component*> assemblyQueue;
    std::vector<GameObject*> destroyObjects;
    std::vector<Component*> destroyComponents;
    std::uint64_t created = 0;
    // Null entries left in the walks and objects; they are squeezed out once they are a good part of them.
    std::size_t walkHoles = 0;
    std::size_t objectHoles = 0;
    int assembling = 0;
    bool unloading = false;
    RoutineScheduler routines;
};

}  // namespace ck
