// The enumerations carried by game event records, with their value names for analytics and logs.
#pragma once

#include <string_view>

namespace ck {

// How a level ended.
enum class LevelResult : int { Failed = 0, Completed = 1, Exited = 2 };

enum class AdType : int { Interstitial = 0, Rewarded = 1 };

// What came of showing an ad.
enum class AdResult : int { NoConnection = 0, NotReady = 1, Skipped = 2, Watched = 3 };

enum class SwipeDirection : int { Left = 0, Right = 1, Up = 2, Down = 3 };

// A haptic pattern; None plays nothing.
enum class VibrationType : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7
};

// A section of the collection.
enum class CollectibleType : int { None = 0, RewardProgress = 1, Currency = 2 };

// The value's name as written above ("Completed"); an out-of-range value gives an empty view.
constexpr std::string_view ToString(LevelResult value) {
    switch (value) {
        case LevelResult::Failed: return "Failed";
        case LevelResult::Completed: return "Completed";
        case LevelResult::Exited: return "Exited";
    }
    return {};
}

constexpr std::string_view ToString(AdType value) {
    switch (value) {
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
    }
    return {};
}

constexpr std::string_view ToString(AdResult value) {
    switch (value) {
        case AdResult::NoConnection: return "NoConnection";
        case AdResult::NotReady: return "NotReady";
        case AdResult::Skipped: return "Skipped";
        case AdResult::Watched: return "Watched";
    }
    return {};
}

constexpr std::string_view ToString(SwipeDirection value) {
    switch (value) {
        case SwipeDirection::Left: return "Left";
        case SwipeDirection::Right: return "Right";
        case SwipeDirection::Up: return "Up";
        case SwipeDirection::Down: return "Down";
    }
    return {};
}

constexpr std::string_view ToString(VibrationType value) {
    switch (value) {
        case VibrationType::Selection: return "Selection";
        case VibrationType::Success: return "Success";
        case VibrationType::Warning: return "Warning";
        case VibrationType::Failure: return "Failure";
        case VibrationType::LightImpact: return "LightImpact";
        case VibrationType::MediumImpact: return "MediumImpact";
        case VibrationType::HeavyImpact: return "HeavyImpact";
        case VibrationType::None: return "None";
    }
    return {};
}

constexpr std::string_view ToString(CollectibleType value) {
    switch (value) {
        case CollectibleType::None: return "None";
        case CollectibleType::RewardProgress: return "RewardProgress";
        case CollectibleType::Currency: return "Currency";
    }
    return {};
}

}  // namespace ck
