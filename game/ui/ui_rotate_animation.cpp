// The rotation step.
#include "game/ui/ui_rotate_animation.h"

#include "engine/core/core.h"

namespace ck {

void UIRotateAnimation::Update() {
    if (!isPlaying) return;
    // The angle is kept while not playing, so the turn resumes there. Speed 90 adds 45 degrees in
    // half a second.
    currentRotation += speed * Time::UnscaledDeltaTime();
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, currentRotation});
}

}  // namespace ck
