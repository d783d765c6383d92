// The effect settings of the post-processing pass, one record per effect, read from
// assets/data/postprocess.json.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/rendering/bloom_settings.h"
#include "game/rendering/blur_settings.h"
#include "game/rendering/chromatic_aberration_settings.h"
#include "game/rendering/color_adjustment_settings.h"
#include "game/rendering/grain_settings.h"
#include "game/rendering/screen_depth_outline_settings.h"
#include "game/rendering/vignette_settings.h"

namespace ck {

class MobilePostprocessingSettings {
public:
    ChromaticAberrationSettings chromaticAbberationSettings;
    ScreenDepthOutlineSettings outlineSettings;
    BlurSettings blurSettings;
    BloomSettings bloomSettings;
    ColorAdjustmentSettings adjustmentsSettings;
    GrainSettings grainSettings;
    VignetteSettings vignetteSettings;

    static constexpr auto Fields() {
        using F = FieldMaker<MobilePostprocessingSettings>;
        using M = MobilePostprocessingSettings;
        return std::array{F::Record<&M::chromaticAbberationSettings>("chromaticAbberationSettings"),
                          F::Record<&M::outlineSettings>("outlineSettings"),
                          F::Record<&M::blurSettings>("blurSettings"),
                          F::Record<&M::bloomSettings>("bloomSettings"),
                          F::Record<&M::adjustmentsSettings>("adjustmentsSettings"),
                          F::Record<&M::grainSettings>("grainSettings"),
                          F::Record<&M::vignetteSettings>("vignetteSettings")};
    }

    // Reads the whole document: an object with the seven members above, each an object with `enabled`
    // and every field of its record, in the ranges the records name (`quality` by name: "Low",
    // "Medium", "High"; colours as [r, g, b, a] in 0..1). Throws DataError naming the field, e.g.
    // "bloomSettings.threshold".
    static MobilePostprocessingSettings FromJson(const nlohmann::json& json);
    // Reads assets/data/<file>. Throws std::runtime_error with one message naming the file, the field
    // and the expectation: "postprocess.json: bloomSettings.threshold: expected a number in [0.25, 1],
    // got 2".
    static MobilePostprocessingSettings Load(const std::string& file = "postprocess.json");
};

}  // namespace ck
