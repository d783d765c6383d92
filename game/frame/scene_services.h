// The services every game's scene has, and the bot's way past their screens: ads (the mediation service,
// the interstitial placement, the no-ads purchase), the daily check and analytics.
#pragma once

#include <string>
#include <vector>

#include "game/frame/play_session.h"

namespace ck {

class Scene;
struct AdsSettings;

// Adds the services, set up from ads.json, on one object; the analytics hub listens first.
void BuildSceneServices(Scene& scene, const AdsSettings& ads);

// The ad screens' buttons the bot presses for `ads` (the simulated ad's skip and close), then the game's
// offers of a rewarded ad unless it declines them all; the offers also go into `once`, pressed at most
// once a level.
std::vector<std::string> BotAdButtons(BotAdChoice ads, const std::vector<std::string>& offers,
                                      std::vector<std::string>& once);

}  // namespace ck
