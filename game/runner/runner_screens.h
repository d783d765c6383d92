// The screens around the crowd runner, built from the layouts runner.json names (assets/data/screens):
// the policy gate, the home screen (level number, progress slider, settings button and the two lane
// buttons), the HUD, the settings, the "+n" pop-ups over the crowd, the level summary, the revive offer,
// the rating prompt, the level curtain, the ad messages and the simulated ad screen; every text from the
// localization tables.
#pragma once

#include <string_view>

namespace ck {

class RunnerSettings;
class Scene;
class ScreenBindings;

// The shared screens' bindings with the runner's own: its variants of the home screen, the summary and
// the revive offer, its progress slider and the lane buttons' handlers.
const ScreenBindings& RunnerScreenBindings();

// Adds the screens and the event system to a runner scene built by BuildRunnerScene.
void BuildRunnerScreens(Scene& scene, const RunnerSettings& settings);

// The names of the elements a player presses, for the bot and tests (unique element names for UiLocator).
struct RunnerScreenNames {
    static constexpr std::string_view LaneLeft = "LaneLeft";
    static constexpr std::string_view LaneRight = "LaneRight";
    static constexpr std::string_view Settings = "SettingsButton";
    static constexpr std::string_view SettingsClose = "SettingsClose";
    static constexpr std::string_view PolicyAccept = "PolicyAccept";
    static constexpr std::string_view SummaryMultiply = "SummaryMultiply";
    static constexpr std::string_view SummaryContinue = "SummaryContinue";
    static constexpr std::string_view Revive = "ReviveButton";
    static constexpr std::string_view ReviveDecline = "ReviveDecline";
    static constexpr std::string_view RateSubmit = "RateSubmit";
    static constexpr std::string_view RateLater = "RateLater";
    static constexpr std::string_view NoAds = "NoAdsButton";
    static constexpr std::string_view FakeAdsRow = "FakeAdsRow";
    static constexpr std::string_view AdDiagnostics = "AdDiagnostics";
    static constexpr std::string_view FakeAdClose = "FakeAdClose";
    static constexpr std::string_view FakeAdWatch = "FakeAdWatch";
    static constexpr std::string_view FakeAdSkip = "FakeAdSkip";
};

}  // namespace ck
