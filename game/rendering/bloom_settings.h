// Bloom: bright parts of the picture bleed light into their surroundings.
#pragma once

#include "game/rendering/postprocess_settings.h"

namespace ck {

class BloomSettings final : public PostprocessSettings {
public:
    // How long the pass's chain of down- and up-sampling blits is.
    enum class BloomQuality { Low = 0, Medium = 1, High = 2 };

    BloomSettings() { shader_keyword = "USE_BLOOM"; }

    BloomQuality quality = BloomQuality::Medium;
    float intensity = 1.0f;    // 0 to 10
    float offset = 1.0f;       // 1 to 2: how far apart the chain's taps are, in texels
    float threshold = 0.775f;  // 0.25 to 1: brightness where bloom starts

    // Keyword on when enabled; then "_BloomIntensity", "_BloomThreshold", "_BloomOffset".
    void SetPropertiesToMaterial(Material& material) override;
};

}  // namespace ck
