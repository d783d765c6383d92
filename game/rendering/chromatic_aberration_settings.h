// Chromatic aberration: red and blue drift apart towards the edges of the screen.
#pragma once

#include "game/core/fields.h"
#include "game/rendering/postprocess_settings.h"

namespace ck {

class ChromaticAberrationSettings final : public PostprocessSettings {
public:
    ChromaticAberrationSettings() { shader_keyword = "USE_ABERRATION"; }

    float offset = 1.0f;  // 0 to 1

    // Keyword on when enabled with an offset above 0; then "_AberrationOffset" = offset × 0.005 (a
    // fraction of the screen).
    void SetPropertiesToMaterial(Material& material) override;

    static constexpr auto Fields() {
        using F = FieldMaker<ChromaticAberrationSettings>;
        using C = ChromaticAberrationSettings;
        return std::array{F::Bool<&C::enabled>("enabled"), F::Float<&C::offset>("offset", 0.0f, 1.0f)};
    }
};

}  // namespace ck
