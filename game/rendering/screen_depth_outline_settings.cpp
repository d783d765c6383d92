// The screen-depth outline's keyword and global values.
#include "game/rendering/screen_depth_outline_settings.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace ck {
namespace {

// Switches the outline keyword on the given material and publishes the outline's values globally,
// through property ids that are looked up once and then reused.
struct Ids {
    int offset = Shader::PropertyToID("_ScreenOutlineOffset");
    int threshold = Shader::PropertyToID("_ScreenOutlineThreshold");
    int color = Shader::PropertyToID("_ScreenOutlineColor");
};

const Ids& TheIds() {
    // Built on the first call that has the effect on, not at program start.
    static const Ids ids;
    return ids;
}

}  // namespace

void ScreenDepthOutlineSettings::SetPropertiesToMaterial(Material& material) {
    const bool on = enabled && offset > 0.0f;
    // Set in both cases, so a disabled record also clears a keyword left on by earlier settings.
    material.SetKeyword(shader_keyword, on);
    // While off, the global values keep whatever was written last.
    if (!on) return;
    const Ids& ids = TheIds();
    Shader::SetGlobalFloat(ids.offset, -offset);
    Shader::SetGlobalFloat(ids.threshold, threshold);
    Shader::SetGlobalColor(ids.color, color);
}

}  // namespace ck
