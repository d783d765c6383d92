// Stays on its target's position.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class GameObject;

class SimpleFollow : public Component {
public:
    // The object to follow (scene data).
    Ref<GameObject> target;

protected:
    void Update() override;
};

}  // namespace ck
