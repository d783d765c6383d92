// Bloom's keyword and global values.
#include "game/rendering/bloom_settings.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace ck {
namespace {

// Turns the bloom settings into shader state: the keyword goes onto the given material, the three
// numbers into shader globals. The property ids are looked up once, on the first call with bloom
// enabled, and reused after that.
struct Ids {
    int intensity = Shader::PropertyToID("_BloomIntensity");
    int threshold = Shader::PropertyToID("_BloomThreshold");
    int offset = Shader::PropertyToID("_BloomOffset");
};

const Ids& TheIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

void BloomSettings::SetPropertiesToMaterial(Material& material) {
    material.SetKeyword(shader_keyword, enabled);
    // With bloom off the globals keep their last values; only the keyword changes.
    if (!enabled) return;
    const Ids& ids = TheIds();
    Shader::SetGlobalFloat(ids.intensity, intensity);
    Shader::SetGlobalFloat(ids.threshold, threshold);
    Shader::SetGlobalFloat(ids.offset, offset);
}

}  // namespace ck
