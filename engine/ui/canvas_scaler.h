// How many screen pixels a UI unit covers: the canvas is designed for a reference resolution and scaled
// to the screen by matching its width, its height or a blend of both.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace ck {

class CanvasScaler final : public Component {
public:
    static constexpr glm::vec2 DefaultReferenceResolution{1080.0f, 1920.0f};

    glm::vec2 ReferenceResolution() const { return referenceResolution; }
    // Components that adapt the design to the screen change it at run time; the canvas follows at once.
    void SetReferenceResolution(glm::vec2 value) { referenceResolution = glm::max(value, glm::vec2(1.0f)); }
    // 0 matches the width (the reference width spans the screen), 1 the height; between, the factor
    // blends the two logarithmically, so 0.5 treats a screen twice as wide like one half as tall.
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);

    // Screen pixels per UI unit on the present screen.
    float ScaleFactor() const;
    static float ScaleFactorFor(glm::vec2 screenPixels, glm::vec2 referenceResolution,
                                float matchWidthOrHeight);

private:
    glm::vec2 referenceResolution = DefaultReferenceResolution;
    float matchWidthOrHeight = 0.0f;
};

}  // namespace ck
