// Grain: a fine, moving noise over the picture, in one colour.
#pragma once

#include <glm/glm.hpp>

#include "game/core/fields.h"
#include "game/rendering/postprocess_settings.h"

namespace ck {

class GrainSettings final : public PostprocessSettings {
public:
    GrainSettings() { shader_keyword = "USE_GRAIN"; }

    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    float intensity = 0.5f;  // 0 to 1

    // Keyword on when enabled with an intensity above 0; then "_GrainIntensity", "_GrainColor".
    void SetPropertiesToMaterial(Material& material) override;

    static constexpr auto Fields() {
        using F = FieldMaker<GrainSettings>;
        using G = GrainSettings;
        return std::array{F::Bool<&G::enabled>("enabled"), F::ColorArray<&G::color>("color"),
                          F::Float<&G::intensity>("intensity", 0.0f, 1.0f)};
    }
};

}  // namespace ck
