// The finish line: anything entering it completes the level (MainCharacter makes sure it ends once).
#pragma once

#include "engine/core/component.h"

namespace ck {

class FinishLineTrigger : public Component {
protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ck
