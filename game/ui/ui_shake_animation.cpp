// The swing step: clamp at the ends and turn back there.
#include "game/ui/ui_shake_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/core.h"

namespace ck {

void UIShakeAnimation::Update() {
    if (!isPlaying) return;
    currentRotation =
        std::clamp(currentRotation + speed * Time::UnscaledDeltaTime() * direction, -limit, limit);
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, currentRotation});
    if (std::abs(std::abs(currentRotation) - limit) < std::numeric_limits<float>::denorm_min())
        direction = -direction;
}

void UIShakeAnimation::Stop() {
    UIAnimation::Stop();
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace ck
