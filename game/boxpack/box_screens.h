// The screens around the box game, built from the layouts box.json names (assets/data/screens): the
// shared policy gate, settings, level summary with its multiply offer, rating prompt and level curtain,
// and the box game's own home screen and HUD (level, bonus bar, coins); every text from the localization
// tables. They also wire the bonus bar to the box.
#pragma once

#include <string_view>

namespace ck {

class BoxSettings;
class Scene;
class ScreenBindings;

// The shared screens' bindings with the box game's own: the bonus bar.
const ScreenBindings& BoxScreenBindings();

// Adds the screens and the event system to a scene built by BuildBoxScene; `offerAds` (ads.json) builds
// the widgets that offer a rewarded ad (the summary's multiply button).
void BuildBoxScreens(Scene& scene, const BoxSettings& settings, bool offerAds);

// The names of the elements a player presses (unique, for UiLocator, the bot and tests).
struct BoxScreenNames {
    static constexpr std::string_view Play = "PlayButton";
    static constexpr std::string_view Settings = "SettingsButton";
    static constexpr std::string_view SettingsClose = "SettingsClose";
    static constexpr std::string_view PolicyAccept = "PolicyAccept";
    static constexpr std::string_view SummaryMultiply = "SummaryMultiply";
    static constexpr std::string_view SummaryContinue = "SummaryContinue";
    static constexpr std::string_view RateSubmit = "RateSubmit";
    static constexpr std::string_view RateLater = "RateLater";
};

}  // namespace ck
