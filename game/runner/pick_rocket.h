// A rocket on the track: touched, it shows its flying part and shoots forward at twice the crowd's
// base speed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class GameObject;

class PickRocket : public Component {
public:
    bool fired = false;
    // The flying part, inactive until fired.
    Ref<GameObject> rigidBody;

protected:
    void OnTriggerEnter(Collider& other) override;
    void Update() override;
};

}  // namespace ck
