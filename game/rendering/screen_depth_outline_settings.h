// Screen-depth outline: lines where the scene's depth jumps, drawn from the camera's depth texture (the
// camera must produce one; MobilePostprocessingRendererFeature asks the main camera for it).
#pragma once

#include <glm/glm.hpp>

#include "game/core/fields.h"
#include "game/rendering/postprocess_settings.h"

namespace ck {

class ScreenDepthOutlineSettings final : public PostprocessSettings {
public:
    ScreenDepthOutlineSettings() { shader_keyword = "USE_SCREEN_OUTLINE"; }

    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    float offset = 0.01f;       // 0 to 0.025: how far the depth is compared, a fraction of the screen width
    float threshold = 0.0001f;  // 0.00001 to 0.01: the depth step that makes a line

    // Keyword on when enabled with an offset above 0; then "_ScreenOutlineOffset" = -offset,
    // "_ScreenOutlineThreshold", "_ScreenOutlineColor".
    void SetPropertiesToMaterial(Material& material) override;

    static constexpr auto Fields() {
        using F = FieldMaker<ScreenDepthOutlineSettings>;
        using S = ScreenDepthOutlineSettings;
        return std::array{F::Bool<&S::enabled>("enabled"), F::ColorArray<&S::color>("color"),
                          F::Float<&S::offset>("offset", 0.0f, 0.025f),
                          F::Float<&S::threshold>("threshold", 0.00001f, 0.01f)};
    }
};

}  // namespace ck
