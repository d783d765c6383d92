// The trigger on a rocket's flying part: whatever enters it puts the rocket away.
#pragma once

#include "engine/core/component.h"

namespace ck {

class PickRocketCore : public Component {
protected:
    // Trigger entries only; a solid contact does nothing.
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ck
