// Grain's keyword and global values.
#include "game/rendering/grain_settings.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace ck {
namespace {

// Turns the grain settings into shader state: a keyword on the material, intensity and colour in
// shader globals. Enabled with an intensity of 0 counts as off, which clears the keyword and
// leaves the globals as they were.
struct Ids {
    int intensity = Shader::PropertyToID("_GrainIntensity");
    int color = Shader::PropertyToID("_GrainColor");
};

const Ids& TheIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

void GrainSettings::SetPropertiesToMaterial(Material& material) {
    const bool on = enabled && intensity > 0.0f;
    material.SetKeyword(shader_keyword, on);
    if (!on) return;
    const Ids& ids = TheIds();
    Shader::SetGlobalFloat(ids.intensity, intensity);
    Shader::SetGlobalColor(ids.color, color);
}

}  // namespace ck
