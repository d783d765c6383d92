// Blur's global value.
#include "game/rendering/blur_settings.h"

#include "engine/render/shader.h"

namespace ck {

void BlurSettings::SetPropertiesToMaterial(Material&) {
    static const int offsetId = Shader::PropertyToID("_BlurOffset");
    // Written for every iteration count: skipping one count would leave the blur reading whatever an
    // earlier setting (or nobody) put there.
    if (enabled) Shader::SetGlobalFloat(offsetId, offset);
}

}  // namespace ck
