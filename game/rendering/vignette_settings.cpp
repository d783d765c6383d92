// The vignette's keyword and global values.
#include "game/rendering/vignette_settings.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace ck {
namespace {

// Switches the vignette keyword on the given material and, only while the effect shows, publishes
// radius, intensity and colour through ids cached at first use.
struct Ids {
    int radius = Shader::PropertyToID("_VignetteRadius");
    int intensity = Shader::PropertyToID("_VignetteIntensity");
    int color = Shader::PropertyToID("_VignetteColor");
};

const Ids& TheIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

void VignetteSettings::SetPropertiesToMaterial(Material& material) {
    // An intensity of 0 counts as off, even with `enabled` set.
    const bool on = enabled && intensity > 0.0f;
    material.SetKeyword(shader_keyword, on);
    if (!on) return;
    const Ids& ids = TheIds();
    // Sent with its sign flipped: a radius of 0.8 arrives as -0.8, so code reading this global
    // must expect 0 or less.
    Shader::SetGlobalFloat(ids.radius, -radius);
    Shader::SetGlobalFloat(ids.intensity, intensity);
    Shader::SetGlobalColor(ids.color, color);
}

}  // namespace ck
