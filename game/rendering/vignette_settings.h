// Vignette: the corners of the screen fade towards a colour.
#pragma once

#include <glm/glm.hpp>

#include "game/core/fields.h"
#include "game/rendering/postprocess_settings.h"

namespace ck {

class VignetteSettings final : public PostprocessSettings {
public:
    VignetteSettings() { shader_keyword = "USE_VIGNETTE"; }

    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    float intensity = 1.0f;  // 0 to 1
    float radius = 1.0f;     // 0 to 1: how far the clear middle reaches

    // Keyword on when enabled with an intensity above 0; then "_VignetteRadius" = -radius,
    // "_VignetteIntensity", "_VignetteColor".
    void SetPropertiesToMaterial(Material& material) override;

    static constexpr auto Fields() {
        using F = FieldMaker<VignetteSettings>;
        using V = VignetteSettings;
        return std::array{F::Bool<&V::enabled>("enabled"), F::ColorArray<&V::color>("color"),
                          F::Float<&V::intensity>("intensity", 0.0f, 1.0f),
                          F::Float<&V::radius>("radius", 0.0f, 1.0f)};
    }
};

}  // namespace ck
