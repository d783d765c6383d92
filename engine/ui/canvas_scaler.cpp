// The scale factor of the screen against the reference resolution.
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/screen.h"

namespace ck {

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFactor() const {
    return ScaleFactorFor(glm::vec2(Screen::Size()), referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
    // Sizes below 1 are raised to 1, so a zero-sized screen still gives finite logarithms.
    reference = glm::max(reference, glm::vec2(1.0f));
    screen = glm::max(screen, glm::vec2(1.0f));
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // Blends in logarithms so opposite changes cancel: twice the width and half the height give 1
    // and -1, and match 0.5 yields factor 1.
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

}  // namespace ck
