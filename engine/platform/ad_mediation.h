// The ad-mediation SDK: initialise with a key, load and show full-screen interstitial and rewarded ads
// by ad-unit id, readiness, notifications, and the SDK's own diagnostic screen.
//
// A service (engine/platform/services.h): Services::Get<AdMediationSdk>(). Notifications are delivered on the
// main thread and never from inside the call that caused them (a Show returns before its ad is hidden).
// Callbacks are appended by each Add...; they stay registered for the SDK's lifetime, so a receiver that may
// go away first captures a weak reference. Until another is installed the SDK is a SimulatedMediationNetwork
// that is offline and never initialises.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ck {

class AdMediationSdk {
public:
    using InitializedCallback = std::function<void()>;
    using LoadFailedCallback = std::function<void(const std::string& adUnitId, int errorCode)>;
    using HiddenCallback = std::function<void(const std::string& adUnitId)>;
    using RewardCallback =
        std::function<void(const std::string& adUnitId, const std::string& rewardLabel, int rewardAmount)>;

    // An offline SimulatedMediationNetwork.
    static std::shared_ptr<AdMediationSdk> MakeLocal();
    virtual ~AdMediationSdk() = default;

    // Called once initialisation has completed (again after each later Initialize).
    virtual void AddInitializedListener(InitializedCallback callback) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // Asynchronous: ends with the initialised notification.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void AddInterstitialLoadFailedListener(LoadFailedCallback callback) = 0;
    virtual void AddInterstitialHiddenListener(HiddenCallback callback) = 0;
    virtual void AddRewardedLoadFailedListener(LoadFailedCallback callback) = 0;
    virtual void AddRewardedHiddenListener(HiddenCallback callback) = 0;
    virtual void AddRewardedRewardReceivedListener(RewardCallback callback) = 0;

    // Starts loading one ad in the background; a failure is reported through the load-failed listeners.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    // Shows the loaded ad full screen; the placement name says which offer asked for it.
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void ShowRewarded(const std::string& adUnitId, const std::string& placement) = 0;

    // Opens the SDK's diagnostic screen (state, ad units, last load results).
    virtual void ShowMediationDebugger() = 0;
};

// Error codes the load-failed listeners receive.
struct AdLoadError {
    static constexpr int NoFill = 204;
    static constexpr int NotInitialized = -5;
    static constexpr int NoNetwork = -1009;
};

}  // namespace ck
