// Reading ads.json.
#include "game/ads/ads_settings.h"

#include <nlohmann/json.hpp>

#include "game/core/settings_assets.h"

namespace ck {

// Fills the settings from parsed JSON through the struct's field table, while Load reaches them by
// file name through the settings loader.
AdsSettings AdsSettings::FromJson(const nlohmann::json& document) {
    AdsSettings s;
    ReadFields(s, document, "");
    return s;
}

AdsSettings AdsSettings::Load() {
    return SettingsAssets::Load<AdsSettings>("ads.json");
}

}  // namespace ck
