// What a headless bot run of any game sets up around its session: the keys, the platform and the clock
// for the ads the bot answers, and the count of what the ads did.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/platform/runtime_platform.h"
#include "engine/platform/simulated_network_options.h"
#include "game/core/event.h"
#include "game/frame/play_session.h"
#include "game/meta/daily_activity_manager.h"

namespace ck {

class KeyManager;

// Daily activity sees a fixed clock: 1 January 2026, 09:00 local time, plus the game time, so the
// stored documents repeat too. Watch, Skip and Fail play on a simulated phone (Android, unless the
// platform is set to a phone already), where the ads have units to show; None plays without a mediation
// key, so every ad request is answered at once and nothing is shown. Puts the previous keys, platform
// and clock back at its end.
class SimSetup {
public:
    explicit SimSetup(BotAdChoice ads);
    ~SimSetup();

    // The simulated network for a run: as ads.json sets it up, seeded with the run, always filling but
    // for Fail, which never does.
    static SimulatedNetworkOptions Network(BotAdChoice ads, std::uint64_t seed);
    SimSetup(const SimSetup&) = delete;
    SimSetup& operator=(const SimSetup&) = delete;

private:
    RuntimePlatform platform;
    std::shared_ptr<KeyManager> previousKeys;
    DailyActivityManager::Clock previousClock;
};

// Counts the ads shown and the rewards granted while it lives.
struct AdCounts {
    int shown = 0;
    int rewards = 0;
    Subscriptions subscriptions;
    AdCounts();
    AdCounts(const AdCounts&) = delete;
    AdCounts& operator=(const AdCounts&) = delete;
};

}  // namespace ck
