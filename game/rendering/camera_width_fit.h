// Keeps the width a portrait camera was framed for: on a screen narrower for its height than the design
// (a tall phone), the vertical field of view grows until the design's horizontal view fits again, so the
// side lanes never leave the picture. On screens as wide as the design or wider, the authored view stays.
#pragma once

#include "engine/core/component.h"

namespace ck {

class CameraWidthFit : public Component {
public:
    // Scene data: the width / height the camera's field of view was chosen for.
    float designAspect = 1080.0f / 1920.0f;

    // The vertical field of view (degrees) that shows a design framed at `designFieldOfView` on a
    // viewport of `aspect` (width / height).
    static float FieldOfViewFor(float designFieldOfView, float designAspect, float aspect);

protected:
    // Reads the camera's authored field of view.
    void Start() override;
    void LateUpdate() override;

private:
    float authoredFieldOfView = 0.0f;
};

}  // namespace ck
