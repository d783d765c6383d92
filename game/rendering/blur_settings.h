// Blur: the whole picture softened at reduced resolution, before bloom and the composite see it.
#pragma once

#include "game/core/fields.h"
#include "game/rendering/postprocess_settings.h"

namespace ck {

class BlurSettings final : public PostprocessSettings {
public:
    // No keyword: the pass runs the blur itself, the composite never sees it.
    BlurSettings() = default;

    int iterations = 1;   // 0 to 10: each is a blit down to the blur target and one back
    float offset = 1.0f;  // 0 to 5: how far apart the blur's taps are, in texels
    int downsample = 4;   // 1 to 4: the blur target is the screen divided by this

    // Sets "_BlurOffset" while enabled; touches no keyword.
    void SetPropertiesToMaterial(Material& material) override;

    static constexpr auto Fields() {
        using F = FieldMaker<BlurSettings>;
        using B = BlurSettings;
        return std::array{F::Bool<&B::enabled>("enabled"), F::Int<&B::iterations>("iterations", 0, 10),
                          F::Float<&B::offset>("offset", 0.0f, 5.0f),
                          F::Int<&B::downsample>("downsample", 1, 4)};
    }
};

}  // namespace ck
