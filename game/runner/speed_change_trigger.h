// A zone that sets the whole crowd's speed factor when a crowd member runs into it.
#pragma once

#include "engine/core/component.h"

namespace ck {

class SpeedChangeTrigger : public Component {
public:
    // The speed factor to apply (scene data).
    float speedMultiplierTarget = 1.0f;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ck
