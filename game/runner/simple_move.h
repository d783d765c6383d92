// Moves its object forward (+z) at 16 units per second.
#pragma once

#include "engine/core/component.h"

namespace ck {

class SimpleMove : public Component {
protected:
    void Update() override;
};

}  // namespace ck
