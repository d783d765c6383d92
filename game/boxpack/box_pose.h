// Poses the box's model from its animation controller: breathing, the bounce of a drop, the flaps
// closing over a pack, the shake of a wrong throw, and the change into the chest or the safe. It sits on
// the model, apart from the box's colliders, and reads the controller of the box above it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace ck {

class Animator;

class BoxPose : public Component {
public:
    // Scene data: the three looks (one shown at a time) and the flap hinges of the cardboard look.
    Ref<GameObject> cardboard, chest, safe;
    std::vector<Ref<GameObject>> flaps;
    float packSeconds = 1.0f;  // how long the flaps stay closed over a pack

    // The look shown now: 0 cardboard, 1 chest, 2 safe.
    int Look() const { return look; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void SetLook(int value);
    Ref<Animator> animator;
    std::vector<glm::quat> flapRest;
    std::string state;
    float lastTime = 0.0f;
    float stateStart = 0.0f;
    int look = 0;
};

}  // namespace ck
