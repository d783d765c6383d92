// A preset of one haptic per named moment of the box game and the screens, filled in by designers.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/event_enums.h"
#include "game/core/fields.h"
#include "game/core/settings_assets.h"

namespace ck {

// Nothing in the game reads it yet; it travels with the scene data so designers keep it in one place.
class VibrationsPlacementData : public SettingsAsset {
public:
    VibrationType ItemLand1st() const { return itemLand1st; }
    VibrationType ItemLand2ndOK() const { return itemLand2ndOK; }
    VibrationType ItemLand2ndFAIL() const { return itemLand2ndFAIL; }
    VibrationType BonusMode() const { return bonusMode; }
    VibrationType GoldClick() const { return goldClick; }
    VibrationType GoldLand() const { return goldLand; }
    VibrationType Victory() const { return victory; }
    VibrationType Defeat() const { return defeat; }
    VibrationType UIBUtton() const { return uiButton; }
    VibrationType RewardClaim() const { return rewardClaim; }
    VibrationType RewardOpen() const { return rewardOpen; }

    // Reads an object with every field above under its field name, each a vibration type name:
    // `{"itemLand1st": "LightImpact", ..., "uiButton": "Selection", ...}`. Throws DataError naming the
    // member under `field` that is missing, unknown or not a vibration type name.
    static VibrationsPlacementData FromJson(const nlohmann::json& json, const std::string& field);

    static constexpr auto Fields() {
        using F = FieldMaker<VibrationsPlacementData>;
        using V = VibrationsPlacementData;
        constexpr std::string_view what = "a vibration type name";
        return std::array{
            F::Enum<&V::itemLand1st>("itemLand1st", what),
            F::Enum<&V::itemLand2ndOK>("itemLand2ndOK", what),
            F::Enum<&V::itemLand2ndFAIL>("itemLand2ndFAIL", what),
            F::Enum<&V::bonusMode>("bonusMode", what),
            F::Enum<&V::goldClick>("goldClick", what),
            F::Enum<&V::goldLand>("goldLand", what),
            F::Enum<&V::victory>("victory", what),
            F::Enum<&V::defeat>("defeat", what),
            F::Enum<&V::uiButton>("uiButton", what),
            F::Enum<&V::rewardClaim>("rewardClaim", what),
            F::Enum<&V::rewardOpen>("rewardOpen", what),
        };
    }

private:
    VibrationType itemLand1st = VibrationType::None;
    VibrationType itemLand2ndOK = VibrationType::None;
    VibrationType itemLand2ndFAIL = VibrationType::None;
    VibrationType bonusMode = VibrationType::None;
    VibrationType goldClick = VibrationType::None;
    VibrationType goldLand = VibrationType::None;
    VibrationType victory = VibrationType::None;
    VibrationType defeat = VibrationType::None;
    VibrationType uiButton = VibrationType::None;
    VibrationType rewardClaim = VibrationType::None;
    VibrationType rewardOpen = VibrationType::None;
};

}  // namespace ck
