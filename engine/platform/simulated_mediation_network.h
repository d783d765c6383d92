// The local ad-mediation SDK: a simulated network with delays, fill and a full-screen ad on screen.
//
// Initialize completes after `initDelay` seconds (never while offline). A load takes `loadLatency`
// seconds and finds an ad with probability `fillRate` (the network's own generator, seeded, so runs
// repeat); without an ad it reports NoFill. A shown ad covers the game in the active scene's UI (a
// canvas above every other): a title naming the ad and its placement, a countdown, and after it a close
// button ("AdClose"); a rewarded ad also offers to skip during the countdown ("AdSkip") and reports its
// reward when the countdown ends. While an ad covers the game, game time stands still (as a phone
// pauses the game behind an ad's own screen) and the previous time scale returns when it closes.
//
// The clock is the frames' unscaled time, through Attach (or Advance, for tests): the window counts real
// seconds and headless runs the fixed frame time, so bots and tests are deterministic. Notifications
// wait for the next Advance, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/simulated_network_options.h"

namespace ck {

class GameObject;
class Runtime;
class UiText;

class SimulatedMediationNetwork : public AdMediationSdk {
public:
    using Options = SimulatedNetworkOptions;

    // What happened to the latest load of one ad unit, for the diagnostic screen.
    struct UnitState {
        std::string adUnitId;
        bool rewarded = false;
        bool loading = false;
        bool ready = false;
        int loads = 0;
        int failures = 0;
        int lastError = 0;         // 0: the last load filled
        double lastResultAt = -1;  // network seconds; -1: none yet
    };

    SimulatedMediationNetwork() : SimulatedMediationNetwork(Options{}) {}
    explicit SimulatedMediationNetwork(Options options);
    ~SimulatedMediationNetwork() override;

    void AddInitializedListener(InitializedCallback callback) override;
    void SetSdkKey(const std::string& sdkKey) override;
    void SetHasUserConsent(bool consent) override { hasUserConsent = consent; }
    void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted = restricted; }
    void SetDoNotSell(bool value) override { doNotSell = value; }
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }

    void AddInterstitialLoadFailedListener(LoadFailedCallback callback) override;
    void AddInterstitialHiddenListener(HiddenCallback callback) override;
    void AddRewardedLoadFailedListener(LoadFailedCallback callback) override;
    void AddRewardedHiddenListener(HiddenCallback callback) override;
    void AddRewardedRewardReceivedListener(RewardCallback callback) override;

    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId, false); }
    void LoadRewarded(const std::string& adUnitId) override { Load(adUnitId, true); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsReady(adUnitId, false); }
    bool IsRewardedReady(const std::string& adUnitId) const override { return IsReady(adUnitId, true); }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void ShowRewarded(const std::string& adUnitId, const std::string& placement) override;
    void ShowMediationDebugger() override;

    // Moves the network's clock on: completes what is due, counts the ad down, delivers notifications.
    void Advance(float seconds);
    // Advances with every frame of `runtime` (its unscaled frame time), until Detach or destruction.
    void Attach(Runtime& runtime);
    void Detach();

    const Options& GetOptions() const { return options; }
    double Now() const { return now; }
    bool IsShowing() const { return showing.active; }
    // Seconds of countdown left on the ad on screen (0 when none or when it has ended).
    float CountdownLeft() const;
    const std::vector<UnitState>& Units() const { return units; }
    // The diagnostic screen's lines, as it shows them (key values are never among them).
    std::vector<std::string> DiagnosticLines() const;
    // Closes the ad on screen as its close (or skip) button would; false when no ad can be closed now.
    bool PressClose();
    bool PressSkip();

private:
    struct Task {
        double at;
        std::function<void()> run;
    };
    struct Showing {
        bool active = false;
        bool rewarded = false;
        std::string adUnitId;
        std::string placement;
        double endsAt = 0;
        bool countdownOver = false;
        float previousTimeScale = 1.0f;
        Ref<GameObject> root;
        Ref<UiText> countdown;
        Ref<GameObject> closeButton;
        Ref<GameObject> skipButton;
    };

    UnitState& Unit(const std::string& adUnitId, bool rewarded);
    const UnitState* FindUnit(const std::string& adUnitId, bool rewarded) const;
    void Load(const std::string& adUnitId, bool rewarded);
    bool IsReady(const std::string& adUnitId, bool rewarded) const;
    void Show(const std::string& adUnitId, const std::string& placement, bool rewarded);
    void Close(bool skipped);
    void Notify(std::function<void()> notification) { notifications.push_back(std::move(notification)); }
    void BuildAdScreen();
    void BuildDebugScreen();
    void RemoveScreen(Ref<GameObject>& root);

    Options options;
    std::mt19937_64 random;
    double now = 0;
    bool initializing = false;
    bool initialized = false;
    bool keySet = false;
    bool hasUserConsent = false;
    bool ageRestricted = false;
    bool doNotSell = false;
    std::vector<UnitState> units;
    std::vector<Task> tasks;
    std::vector<std::function<void()>> notifications;
    Showing showing;
    Ref<GameObject> debugRoot;
    Runtime* attached = nullptr;
    std::uint64_t hook = 0;

    std::vector<InitializedCallback> initializedListeners;
    std::vector<LoadFailedCallback> interstitialLoadFailed;
    std::vector<HiddenCallback> interstitialHidden;
    std::vector<LoadFailedCallback> rewardedLoadFailed;
    std::vector<HiddenCallback> rewardedHidden;
    std::vector<RewardCallback> rewardReceived;
};

}  // namespace ck
