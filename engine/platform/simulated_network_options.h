// How the simulated mediation network behaves: its delays, its fill rate and the length of its ads.
#pragma once

#include <cstdint>
#include <string>

namespace ck {

struct SimulatedNetworkOptions {
    float initDelay = 1.0f;    // seconds from Initialize to the initialised notification
    bool online = true;        // false: initialisation never completes, loads fail with NoNetwork
    float fillRate = 0.9f;     // chance that a load finds an ad, 0 to 1
    float loadLatency = 0.5f;  // seconds a load takes
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 5.0f;
    std::uint64_t seed = 1;
    std::string rewardLabel = "coins";
    int rewardAmount = 1;
};

}  // namespace ck
