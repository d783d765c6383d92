// One row of the feedback table: a game moment, the haptic it requests and the clip it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/core/event_enums.h"
#include "game/core/fields.h"

namespace ck {

class AudioClip;

class FeedbackEventData {
public:
    // A moment of the game that calls for feedback.
    enum class FeedbackEventType : int32_t {
        Run = 0,
        CrewAdd = 1,
        BattleBackground = 2,
        BattleWon = 3,
        BattleLost = 4,
        BattleHit = 5,
        LaneChange = 6,
        Victory = 7,
        Defeat = 8,
        UIBUtton = 9,
        RewardClaim = 10,
        RewardOpen = 11
    };

    FeedbackEventType feedbackEventType = FeedbackEventType::Run;
    VibrationType vibrationType = VibrationType::None;
    std::shared_ptr<AudioClip> audioClip;  // empty: the row only requests its haptic

    static constexpr auto Fields();

    // Reads `{"feedbackEventType": "CrewAdd", "vibrationType": "LightImpact", "audioClip": "crew_add"}`.
    // Both enumerations are written as names; "audioClip" is a clip name resolved through
    // AudioClip::Named and may be left out, null or "" (no clip). Throws DataError naming the member
    // under `field` that is missing, unknown or not one of the names.
    static FeedbackEventData FromJson(const nlohmann::json& json, const std::string& field);
};

using FeedbackEventType = FeedbackEventData::FeedbackEventType;

// The value's name as written above ("CrewAdd"); an out-of-range value gives an empty view.
constexpr std::string_view ToString(FeedbackEventType value) {
    switch (value) {
        case FeedbackEventType::Run: return "Run";
        case FeedbackEventType::CrewAdd: return "CrewAdd";
        case FeedbackEventType::BattleBackground: return "BattleBackground";
        case FeedbackEventType::BattleWon: return "BattleWon";
        case FeedbackEventType::BattleLost: return "BattleLost";
        case FeedbackEventType::BattleHit: return "BattleHit";
        case FeedbackEventType::LaneChange: return "LaneChange";
        case FeedbackEventType::Victory: return "Victory";
        case FeedbackEventType::Defeat: return "Defeat";
        case FeedbackEventType::UIBUtton: return "UIBUtton";
        case FeedbackEventType::RewardClaim: return "RewardClaim";
        case FeedbackEventType::RewardOpen: return "RewardOpen";
    }
    return {};
}

constexpr auto FeedbackEventData::Fields() {
    using F = FieldMaker<FeedbackEventData>;
    return std::array{
        F::Enum<&FeedbackEventData::feedbackEventType>("feedbackEventType", "a feedback event type name"),
        F::Enum<&FeedbackEventData::vibrationType>("vibrationType", "a vibration type name"),
        F::Clip<&FeedbackEventData::audioClip>("audioClip").Optional()};
}

}  // namespace ck
