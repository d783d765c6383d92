// Moving forward.
#include "game/runner/simple_move.h"

#include "engine/core/core.h"

namespace ck {

void SimpleMove::Update() {
    GetTransform().Translate({0.0f, 0.0f, Time::DeltaTime() * 16.0f});
}

}  // namespace ck
