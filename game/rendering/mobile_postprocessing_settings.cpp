// Reading the effect settings.
#include "game/rendering/mobile_postprocessing_settings.h"

#include <nlohmann/json.hpp>

#include "game/core/settings_assets.h"

namespace ck {

// Builds the settings by value: FromJson fills a default-constructed object and returns it, so an
// exception thrown midway leaves the caller no half-read settings, while Load hands the file to
// SettingsAssets.
MobilePostprocessingSettings MobilePostprocessingSettings::FromJson(const nlohmann::json& json) {
    MobilePostprocessingSettings s;
    ReadFields(s, json, "");
    return s;
}

MobilePostprocessingSettings MobilePostprocessingSettings::Load(const std::string& file) {
    return SettingsAssets::Load<MobilePostprocessingSettings>(file);
}

}  // namespace ck
