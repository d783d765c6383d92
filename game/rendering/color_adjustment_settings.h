// Colour adjustment: saturation, contrast and brightness of the final picture.
#pragma once

#include "game/rendering/postprocess_settings.h"

namespace ck {

class ColorAdjustmentSettings final : public PostprocessSettings {
public:
    ColorAdjustmentSettings() { shader_keyword = "USE_ADJUSTMENTS"; }

    float saturation = 1.0f;  // 0 to 1.2; 1 leaves colours as they are
    float contrast = 1.0f;    // 0 to 1.2; 1 leaves contrast as it is
    float brightness = 0.0f;  // -1 to 1; added

    // Keyword on when enabled; then "_Contrast", "_Brightness", "_Saturation".
    void SetPropertiesToMaterial(Material& material) override;
};

}  // namespace ck
