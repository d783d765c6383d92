// A named object of a scene: an active flag, a transform in the hierarchy and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace ck {

class Component;
class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::string& Tag() const { return *tag; }
    void SetTag(std::string_view t);
    bool CompareTag(std::string_view t) const { return *tag == t; }
    int Layer() const { return layer; }
    void SetLayer(int l) { layer = l; }

    Scene& GetScene() const { return *scene; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    GameObject* Parent() const { return transform.parent ? &transform.parent->GetGameObject() : nullptr; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    // Activating runs Awake/OnEnable of the components that become active (parents first);
    // deactivating runs OnDisable (children first) and ends their routines.
    void SetActive(bool value);

    // Adds a component; it is created (Awake, OnEnable) at once when this object is active in the
    // hierarchy and the scene is not being assembled, else at its first activation.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // The component as a T, or nullptr. For a final class its dynamic type answers that, at a fraction
    // of a cast's price (lookups of transforms, colliders and the like run every frame).
    template <class T>
    static T* ComponentCast(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform.Children())
            if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Engine internals.
    void HierarchyActivityMayHaveChanged(bool wasActiveInHierarchy);
    bool IsDestroyPending() const { return destroyPending; }

private:
    friend class Scene;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto* child : transform.Children())
            child->GetGameObject().CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void Activate();    // this object and its active children became active in the hierarchy
    void Deactivate();  // ... became inactive

    Scene* scene;
    std::string name;
    const std::string* tag;  // one of the game's few tags, kept once for every object that has it
    int layer = 0;
    bool activeSelf = true;
    bool destroyPending = false;
    bool tornDown = false;
    std::size_t sceneSlot = 0;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

}  // namespace ck
