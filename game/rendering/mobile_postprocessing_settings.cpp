// Reading and checking the effect settings.
#include "game/rendering/mobile_postprocessing_settings.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "game/core/json_fields.h"
#include "game/core/settings_assets.h"

namespace ck {
namespace {

using nlohmann::json;

using json_fields::Bool;
using json_fields::Float;
using json_fields::Int;
using json_fields::Object;
constexpr auto Color = json_fields::ColorArray;

BloomSettings::BloomQuality Quality(const json& j, const std::string& field) {
    static constexpr std::pair<std::string_view, BloomSettings::BloomQuality> names[] = {
        {"Low", BloomSettings::BloomQuality::Low},
        {"Medium", BloomSettings::BloomQuality::Medium},
        {"High", BloomSettings::BloomQuality::High}};
    if (j.is_string())
        for (const auto& [name, value] : names)
            if (j.get<std::string>() == name) return value;
    throw DataError(field, "one of \"Low\", \"Medium\", \"High\", got " + j.dump());
}

}  // namespace

MobilePostprocessingSettings MobilePostprocessingSettings::FromJson(const json& root) {
    MobilePostprocessingSettings s;
    Object(root, "",
           {"chromaticAbberationSettings", "outlineSettings", "blurSettings", "bloomSettings",
            "adjustmentsSettings", "grainSettings", "vignetteSettings"});

    {
        const std::string f = "bloomSettings";
        const json& j = Object(root[f], f, {"enabled", "quality", "intensity", "offset", "threshold"});
        auto& r = s.bloomSettings;
        r.enabled = Bool(j["enabled"], f + ".enabled");
        r.quality = Quality(j["quality"], f + ".quality");
        r.intensity = Float(j["intensity"], f + ".intensity", 0.0f, 10.0f);
        r.offset = Float(j["offset"], f + ".offset", 1.0f, 2.0f);
        r.threshold = Float(j["threshold"], f + ".threshold", 0.25f, 1.0f);
    }
    {
        const std::string f = "blurSettings";
        const json& j = Object(root[f], f, {"enabled", "iterations", "offset", "downsample"});
        auto& r = s.blurSettings;
        r.enabled = Bool(j["enabled"], f + ".enabled");
        r.iterations = Int(j["iterations"], f + ".iterations", 0, 10);
        r.offset = Float(j["offset"], f + ".offset", 0.0f, 5.0f);
        r.downsample = Int(j["downsample"], f + ".downsample", 1, 4);
    }
    {
        const std::string f = "chromaticAbberationSettings";
        const json& j = Object(root[f], f, {"enabled", "offset"});
        auto& r = s.chromaticAbberationSettings;
        r.enabled = Bool(j["enabled"], f + ".enabled");
        r.offset = Float(j["offset"], f + ".offset", 0.0f, 1.0f);
    }
    {
        const std::string f = "adjustmentsSettings";
        const json& j = Object(root[f], f, {"enabled", "saturation", "contrast", "brightness"});
        auto& r = s.adjustmentsSettings;
        r.enabled = Bool(j["enabled"], f + ".enabled");
        r.saturation = Float(j["saturation"], f + ".saturation", 0.0f, 1.2f);
        r.contrast = Float(j["contrast"], f + ".contrast", 0.0f, 1.2f);
        r.brightness = Float(j["brightness"], f + ".brightness", -1.0f, 1.0f);
    }
    {
        const std::string f = "grainSettings";
        const json& j = Object(root[f], f, {"enabled", "color", "intensity"});
        auto& r = s.grainSettings;
        r.enabled = Bool(j["enabled"], f + ".enabled");
        r.color = Color(j["color"], f + ".color");
        r.intensity = Float(j["intensity"], f + ".intensity", 0.0f, 1.0f);
    }
    {
        const std::string f = "outlineSettings";
        const json& j = Object(root[f], f, {"enabled", "color", "offset", "threshold"});
        auto& r = s.outlineSettings;
        r.enabled = Bool(j["enabled"], f + ".enabled");
        r.color = Color(j["color"], f + ".color");
        r.offset = Float(j["offset"], f + ".offset", 0.0f, 0.025f);
        r.threshold = Float(j["threshold"], f + ".threshold", 0.00001f, 0.01f);
    }
    {
        const std::string f = "vignetteSettings";
        const json& j = Object(root[f], f, {"enabled", "color", "intensity", "radius"});
        auto& r = s.vignetteSettings;
        r.enabled = Bool(j["enabled"], f + ".enabled");
        r.color = Color(j["color"], f + ".color");
        r.intensity = Float(j["intensity"], f + ".intensity", 0.0f, 1.0f);
        r.radius = Float(j["radius"], f + ".radius", 0.0f, 1.0f);
    }
    return s;
}

MobilePostprocessingSettings MobilePostprocessingSettings::Load(const std::string& file) {
    return SettingsAssets::Load<MobilePostprocessingSettings>(file);
}

}  // namespace ck
