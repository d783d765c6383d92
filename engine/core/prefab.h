// Prefabs: named recipes for object trees, copied into a scene by Instantiate ("<name>(Clone)").
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ck {

class GameObject;
class Scene;
class Transform;

class Prefab {
public:
    using Build = std::function<void(GameObject& root)>;
    Prefab() = default;
    Prefab(std::string name, Build build) : name(std::move(name)), build(std::move(build)) {}

    const std::string& Name() const { return name; }
    explicit operator bool() const { return static_cast<bool>(build); }

    // Builds a copy under `parent`; its components are created (Awake, OnEnable) once the whole tree
    // is built and posed.
    GameObject& Instantiate(Scene& scene, Transform* parent = nullptr) const;
    GameObject& Instantiate(Scene& scene, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr) const;

private:
    std::string name;
    Build build;
};

// Instantiate into the active scene.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

}  // namespace ck
