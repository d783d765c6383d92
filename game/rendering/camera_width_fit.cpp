// Fitting the camera's view to the screen's width.
#include "game/rendering/camera_width_fit.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/core.h"
#include "engine/render/camera.h"

namespace ck {

// Widens the vertical view on viewports narrower than the design. Start remembers the authored
// angle and LateUpdate computes from that each frame, so the widening never builds on itself.
float CameraWidthFit::FieldOfViewFor(float designFieldOfView, float designAspect, float aspect) {
    if (!(aspect > 0.0f) || aspect >= designAspect) return designFieldOfView;
    // 60 degrees at a design aspect of 0.5625, shown at 0.45: tan 30 = 0.577, times 1.25 = 0.722,
    // which gives about 71.6 degrees.
    const float halfTan = std::tan(glm::radians(designFieldOfView) * 0.5f) * designAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfTan));
}

void CameraWidthFit::Start() {
    if (const Camera* camera = GetGameObject().GetComponent<Camera>())
        authoredFieldOfView = camera->FieldOfView();
}

void CameraWidthFit::LateUpdate() {
    Camera* camera = GetGameObject().GetComponent<Camera>();
    if (!camera || authoredFieldOfView <= 0.0f) return;
    camera->SetFieldOfView(FieldOfViewFor(authoredFieldOfView, designAspect, camera->Aspect()));
}

}  // namespace ck
