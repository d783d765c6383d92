// Follows a target at the height and distance it had when created, but never sideways.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class GameObject;

class CamFollow : public Component {
public:
    // The object to follow (scene data).
    Ref<GameObject> target;

protected:
    void Awake() override;
    void Update() override;

private:
    glm::vec3 posDelta{0.0f};
};

}  // namespace ck
