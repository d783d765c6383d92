// Colour adjustment: saturation, contrast and brightness of the final picture.
#pragma once

#include "game/core/fields.h"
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

    static constexpr auto Fields() {
        using F = FieldMaker<ColorAdjustmentSettings>;
        using C = ColorAdjustmentSettings;
        return std::array{F::Bool<&C::enabled>("enabled"), F::Float<&C::saturation>("saturation", 0.0f, 1.2f),
                          F::Float<&C::contrast>("contrast", 0.0f, 1.2f),
                          F::Float<&C::brightness>("brightness", -1.0f, 1.0f)};
    }
};

}  // namespace ck
