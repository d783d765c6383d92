// The ad service: answers AdRequested through the ad-mediation SDK with AdStarted and AdFinished.
//
// Configured from KeyManager: MediationSdk (the SDK key), MediationInterstitial and MediationRewarded
// (ad-unit ids per mobile platform, so empty on a desktop). Without an SDK key the SDK is never started
// and every request is answered Watched at once; an empty ad-unit id answers its type Watched at once.
// While FakeAdsSavable is on, requests are left to the simulated ads. After NoAdsActivated, requests
// that do not ignore the no-ads purchase are answered Watched without an ad.
//
// Before initialisation completes a request gets NoConnection; with no ad loaded, NotReady. Every
// outcome the SDK reports goes out under currentSourceId, the source id of the last request shown. After
// a close or a reward the next ad of that type is loaded.
//
// Where the SDK's behaviour would hurt the game, the service is stricter:
// - a failed load is retried after a back-off (1 s, doubling to 60 s, on unscaled time), not at once,
//   so an offline phone does not spin; the back-off starts over once an ad of that type is ready;
// - one full-screen ad at a time: a request that reaches the SDK while an ad is on screen is answered
//   NotReady under its own source id and does not touch currentSourceId, so no outcome is ever
//   reported to the wrong requester;
// - a shown ad's reward counts once: a repeated reward, or one reported after the ad was closed, raises
//   nothing. A rewarded ad whose reward is earned still reports Watched and then Skipped at its close.
// The SDK's notifications hold a weak reference to the service, so they do nothing once it is gone.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/core/events.h"

namespace ck {

class MediationAds : public Component {
public:
    // Seconds before the first retry of a failed load, and the most it grows to.
    static constexpr float FirstRetryDelay = 1.0f;
    static constexpr float LongestRetryDelay = 60.0f;

    void OnAdRequested(const AdRequested& eventData);
    void OnNoAdsActivated(const NoAdsActivated& eventData);

    const std::string& CurrentSourceId() const { return currentSourceId; }
    bool NoAds() const { return noAds; }
    // Seconds until the next load of a type is retried; 0 when none is waiting.
    float RetryIn(AdType type) const { return Retry(type).wait; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct RetryState {
        int failures = 0;   // in a row, since an ad of this type was last ready
        float wait = 0.0f;  // unscaled seconds until the retry; 0: none due
    };

    void OnSdkInitialized();
    void ShowAd(AdType type);
    void Load(AdType type);
    void OnLoadFailed(AdType type);
    void OnHidden(AdType type);
    void OnRewardReceived();
    const std::string& AdUnitId(AdType type) const;
    RetryState& Retry(AdType type) { return type == AdType::Rewarded ? rewardedRetry : interstitialRetry; }
    const RetryState& Retry(AdType type) const {
        return type == AdType::Rewarded ? rewardedRetry : interstitialRetry;
    }

    std::string currentSourceId;
    bool noAds = false;
    bool sdkKeyEmpty = true;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    // The ad the SDK shows now (from the show until its hidden notification), and whether its reward
    // has been reported.
    bool adOnScreen = false;
    bool rewardReported = false;
    RetryState interstitialRetry;
    RetryState rewardedRetry;
    Subscriptions subscriptions;
};

}  // namespace ck
