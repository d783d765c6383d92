// Setting up a headless bot run.
#include "game/harness/sim_setup.h"

#include "engine/core/core.h"
#include "game/ads/ads_settings.h"
#include "game/analytics/key_manager.h"
#include "game/core/events.h"
#include "game/core/settings_assets.h"

namespace ck {

// Swaps process-wide state for the length of a bot run and restores it at the end: the platform,
// the installed keys and the daily clock. Each old value is saved before its replacement goes in,
// so a session should be created after this object and destroyed before it. The ad counter works
// separately, by listening to ad events.
SimSetup::SimSetup(BotAdChoice ads) : platform(CurrentPlatform()) {
    auto keys = std::make_shared<KeyManager>(SettingsAssets::Load<KeyManager>(KeyManager::FileName));
    if (ads == BotAdChoice::None)
        keys->mediationSdk = UniversalKey();
    else if (platform == RuntimePlatform::Desktop)
        SetCurrentPlatform(RuntimePlatform::Android);
    previousKeys = KeyManager::Instance();
    KeyManager::Install(keys);
    // The hour runs from 9 to 23 and then wraps, so the date never changes: 3725 s gives 10:02:05,
    // and 54000 s gives 09:00:00 again.
    previousClock = DailyActivityManager::SetClock([] {
        const int seconds = static_cast<int>(Time::TimeAsDouble());
        return LocalDateTime{2026, 1, 1, 9 + seconds / 3600 % 15, seconds / 60 % 60, seconds % 60};
    });
}

SimSetup::~SimSetup() {
    SetCurrentPlatform(platform);
    KeyManager::Install(previousKeys);
    DailyActivityManager::SetClock(std::move(previousClock));
}

SimulatedNetworkOptions SimSetup::Network(BotAdChoice ads, std::uint64_t seed) {
    SimulatedNetworkOptions network = AdsSettings::Load().network;
    network.seed = seed;
    // The fill rate from the settings is replaced, so chance does not decide whether an ad is
    // available.
    network.fillRate = ads == BotAdChoice::Fail ? 0.0f : 1.0f;
    return network;
}

AdCounts::AdCounts() {
    subscriptions += AdStarted::AddListener(this, [this](const AdStarted&) { ++shown; });
    subscriptions += AdFinished::AddListener(this, [this](const AdFinished& e) {
        // A rewarded ad that was skipped or failed adds to no reward count.
        if (e.AdType == AdType::Rewarded && e.AdResult == AdResult::Watched) ++rewards;
    });
}

}  // namespace ck
