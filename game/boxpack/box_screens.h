// The screens around the box game: the policy gate, the home screen (level, play, settings), the HUD
// (level, bonus bar, coins), the settings, the level summary, the rating prompt and the level curtain;
// every text from the localization tables. They also wire the bonus bar to the box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ck {

class BoxSettings;
class Scene;

// Adds the screens and the event system to a scene built by BuildBoxScene; returns the localization
// keys the screens use.
std::vector<std::string> BuildBoxScreens(Scene& scene, const BoxSettings& settings);

// The names of the elements a player presses (unique, for UiLocator, the bot and tests).
struct BoxScreenNames {
    static constexpr std::string_view Play = "BoxPlay";
    static constexpr std::string_view Settings = "BoxSettingsButton";
    static constexpr std::string_view SettingsClose = "BoxSettingsClose";
    static constexpr std::string_view PolicyAccept = "BoxPolicyAccept";
    static constexpr std::string_view SummaryContinue = "BoxSummaryContinue";
    static constexpr std::string_view RateSubmit = "BoxRateSubmit";
    static constexpr std::string_view RateLater = "BoxRateLater";
};

}  // namespace ck
