// Keeps the design's width on screen: on a screen narrower (for its height) than the canvas's authored
// reference resolution, both reference dimensions grow by the same factor until the width fits again.
//
// Meant for a canvas scaler that matches the height: the reference height then spans the screen, and
// growing the reference makes a reference width's worth of units fit across a narrow screen. On a
// screen at least as wide as the design the authored reference stays. Whenever the screen's aspect
// ratio changes (and on the first frame) it sets the reference and raises ReferenceResolutionChanged.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class CanvasScaler;

class AspectRatioScaler : public Component {
protected:
    // Finds the scaler on the same object and reads its authored reference resolution.
    void Awake() override;
    void Update() override;

private:
    Ref<CanvasScaler> canvasScaler;
    glm::vec2 referenceResolution{0.0f};
    float referenceAspectRatio = 0.0f;
    float currentAspectRatio = 0.0f;  // width / height last seen; 0 before the first frame
};

}  // namespace ck
