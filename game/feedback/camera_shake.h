// Jitters the camera rig: on its camera's object, it moves that object's parent about the parent's
// starting position, by an intensity that requests add to and that decays in real time.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/core/event.h"

namespace ck {

class CameraShakeRequested;

// Listens for CameraShakeRequested from creation to destruction. After every frame's updates the parent
// is put at its starting position plus a random point of the unit circle's disc (in the x-y plane)
// scaled by the intensity, which then falls by `decay` per real second, so a paused game still calms
// down. At intensity 0 the parent rests at its starting position. Without a parent it does nothing.
class CameraShake : public Component {
public:
    // Intensity lost per second.
    static constexpr float decay = 2.0f;

    float CurrentIntensity() const { return currentIntensity; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void OnCameraShakeRequested(const CameraShakeRequested& request);
    void Shake(float intensity);

    float currentIntensity = 0.0f;
    glm::vec3 originalPosition{0.0f};
    Subscriptions subscriptions;
};

}  // namespace ck
