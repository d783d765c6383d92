// Colour adjustment's keyword and global values.
#include "game/rendering/color_adjustment_settings.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace ck {
namespace {

// Turns the colour settings into shader state: the keyword goes onto the given material, contrast,
// brightness and saturation into shader globals. One set of property ids, looked up on the first
// enabled call, serves every instance.
struct Ids {
    int contrast = Shader::PropertyToID("_Contrast");
    int brightness = Shader::PropertyToID("_Brightness");
    int saturation = Shader::PropertyToID("_Saturation");
};

const Ids& TheIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

void ColorAdjustmentSettings::SetPropertiesToMaterial(Material& material) {
    material.SetKeyword(shader_keyword, enabled);
    // The globals keep their last values while the keyword is off.
    if (!enabled) return;
    const Ids& ids = TheIds();
    Shader::SetGlobalFloat(ids.contrast, contrast);
    Shader::SetGlobalFloat(ids.brightness, brightness);
    Shader::SetGlobalFloat(ids.saturation, saturation);
}

}  // namespace ck
