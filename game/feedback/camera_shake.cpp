// Building up, applying and decaying the shake.
#include "game/feedback/camera_shake.h"

#include <algorithm>

#include "engine/core/core.h"
#include "game/core/events.h"

namespace ck {

void CameraShake::Awake() {
    if (Transform* parent = GetTransform().Parent())
        originalPosition = parent->Position();
    else
        Log("feedback")->warn("CameraShake on '{}' has no parent to move", GetGameObject().Name());
    subscriptions += CameraShakeRequested::AddListener<&CameraShake::OnCameraShakeRequested>(this);
}

void CameraShake::OnCameraShakeRequested(const CameraShakeRequested& request) {
    Shake(request.Intensity);
}

void CameraShake::Shake(float intensity) {
    currentIntensity += intensity;
}

void CameraShake::LateUpdate() {
    if (Transform* parent = GetTransform().Parent()) {
        // At rest no number is drawn, so an idle shake leaves the game's one generator alone.
        const glm::vec2 offset =
            currentIntensity > 0 ? Random::InsideUnitCircle() * currentIntensity : glm::vec2(0);
        parent->SetPosition(originalPosition + glm::vec3(offset, 0.0f));
    }
    currentIntensity = std::max(0.0f, currentIntensity - decay * Time::UnscaledDeltaTime());
}

}  // namespace ck
