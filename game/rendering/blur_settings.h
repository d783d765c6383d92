// Blur: the whole picture softened at reduced resolution, before bloom and the composite see it.
#pragma once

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
};

}  // namespace ck
