// Bloom: bright parts of the picture bleed light into their surroundings.
#pragma once

#include "game/core/fields.h"
#include "game/rendering/postprocess_settings.h"

namespace ck {

class BloomSettings final : public PostprocessSettings {
public:
    // How long the pass's chain of down- and up-sampling blits is.
    enum class BloomQuality { Low = 0, Medium = 1, High = 2 };
    friend constexpr std::string_view ToString(BloomQuality value) {
        switch (value) {
            case BloomQuality::Low: return "Low";
            case BloomQuality::Medium: return "Medium";
            case BloomQuality::High: return "High";
        }
        return {};
    }

    BloomSettings() { shader_keyword = "USE_BLOOM"; }

    BloomQuality quality = BloomQuality::Medium;
    float intensity = 1.0f;    // 0 to 10
    float offset = 1.0f;       // 1 to 2: how far apart the chain's taps are, in texels
    float threshold = 0.775f;  // 0.25 to 1: brightness where bloom starts

    // Keyword on when enabled; then "_BloomIntensity", "_BloomThreshold", "_BloomOffset".
    void SetPropertiesToMaterial(Material& material) override;

    static constexpr auto Fields() {
        using F = FieldMaker<BloomSettings>;
        using B = BloomSettings;
        return std::array{F::Bool<&B::enabled>("enabled"), F::Enum<&B::quality>("quality"),
                          F::Float<&B::intensity>("intensity", 0.0f, 10.0f),
                          F::Float<&B::offset>("offset", 1.0f, 2.0f),
                          F::Float<&B::threshold>("threshold", 0.25f, 1.0f)};
    }
};

}  // namespace ck
