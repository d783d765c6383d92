// Chromatic aberration's keyword and global value.
#include "game/rendering/chromatic_aberration_settings.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace ck {

// Decides from the switch and the offset together whether the effect is on: an offset of 0 clears
// the keyword even while enabled, and the global is then left alone.
void ChromaticAberrationSettings::SetPropertiesToMaterial(Material& material) {
    static const int offsetId = Shader::PropertyToID("_AberrationOffset");
    const bool on = enabled && offset > 0.0f;
    material.SetKeyword(shader_keyword, on);
    if (on) Shader::SetGlobalFloat(offsetId, offset * 0.005f);
}

}  // namespace ck
