// Following a target exactly.
#include "game/runner/simple_follow.h"

#include "engine/core/core.h"

namespace ck {

void SimpleFollow::Update() {
    if (auto* t = target.Get()) GetTransform().SetPosition(t->GetTransform().Position());
}

}  // namespace ck
