// One runner of a gate or an enemy group; hands every contact to its group.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class PickUp;

class PickUpMember : public Component {
public:
    // Its group.
    Ref<PickUp> parent;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ck
