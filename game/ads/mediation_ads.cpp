// The ad service over the mediation SDK.
#include "game/ads/mediation_ads.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/services.h"
#include "game/analytics/key_manager.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"

namespace ck {

// Answers ad requests through the mediation SDK when a key is configured, and without showing an
// ad when there is none. Awake starts the SDK; once it reports ready, OnSdkInitialized hooks up
// the ad callbacks and loads a first ad of each type. A request then goes through OnAdRequested to
// ShowAd, and the SDK's callbacks raise AdFinished under the source id kept from that request.
// Failed loads are retried from Update after growing delays.
void MediationAds::Awake() {
    if (auto keys = KeyManager::Instance()) {
        sdkKeyEmpty = keys->MediationSdk().Key().empty();
        interstitialAdUnitId = keys->MediationInterstitial().Key();
        rewardedAdUnitId = keys->MediationRewarded().Key();
    }
    if (!sdkKeyEmpty) {
        AdMediationSdk& sdk = Services::Get<AdMediationSdk>();
        // The SDK holds on to the callback, so it captures a Ref and checks it on each call
        // instead of relying on this component still being there.
        Ref<MediationAds> self(this);
        sdk.AddInitializedListener([self] {
            if (MediationAds* ads = self.Get()) ads->OnSdkInitialized();
        });
        sdk.SetSdkKey(KeyManager::Instance()->MediationSdk().Key());
        sdk.SetHasUserConsent(true);
        sdk.SetIsAgeRestrictedUser(false);
        sdk.SetDoNotSell(false);
        // Comes last, so the listener, the key and the consent flags are in place before
        // initialization can complete.
        sdk.Initialize();
    }
    subscriptions += AdRequested::AddListener<&MediationAds::OnAdRequested>(this);
    subscriptions += NoAdsActivated::AddListener<&MediationAds::OnNoAdsActivated>(this);
}

void MediationAds::OnSdkInitialized() {
    AdMediationSdk& sdk = Services::Get<AdMediationSdk>();
    Ref<MediationAds> self(this);
    sdk.AddInterstitialLoadFailedListener([self](const std::string&, int) {
        if (MediationAds* ads = self.Get()) ads->OnLoadFailed(AdType::Interstitial);
    });
    sdk.AddInterstitialHiddenListener([self](const std::string&) {
        if (MediationAds* ads = self.Get()) ads->OnHidden(AdType::Interstitial);
    });
    // Each type's load follows its failure listener, so even a first load that fails is heard and
    // scheduled for a retry.
    Load(AdType::Interstitial);
    sdk.AddRewardedLoadFailedListener([self](const std::string&, int) {
        if (MediationAds* ads = self.Get()) ads->OnLoadFailed(AdType::Rewarded);
    });
    sdk.AddRewardedHiddenListener([self](const std::string&) {
        if (MediationAds* ads = self.Get()) ads->OnHidden(AdType::Rewarded);
    });
    sdk.AddRewardedRewardReceivedListener([self](const std::string&, const std::string&, int) {
        if (MediationAds* ads = self.Get()) ads->OnRewardReceived();
    });
    Load(AdType::Rewarded);
}

const std::string& MediationAds::AdUnitId(AdType type) const {
    return type == AdType::Rewarded ? rewardedAdUnitId : interstitialAdUnitId;
}

void MediationAds::Load(AdType type) {
    const std::string& unit = AdUnitId(type);
    // A type without an ad unit id is not loaded; ShowAd answers its requests without an ad.
    if (unit.empty()) return;
    if (type == AdType::Rewarded)
        Services::Get<AdMediationSdk>().LoadRewarded(unit);
    else
        Services::Get<AdMediationSdk>().LoadInterstitial(unit);
}

void MediationAds::OnAdRequested(const AdRequested& eventData) {
    if (GameSettings::Default().Get<FakeAdsSavable>()->Value()) return;
    // Once ads are switched off, the request counts as watched and the requester carries on;
    // requests marked IgnoreNoAds still go to the SDK.
    if (noAds && !eventData.IgnoreNoAds) {
        AdFinished(eventData.AdType, AdResult::Watched, eventData.SourceId).Invoke();
        return;
    }
    if (!sdkKeyEmpty && Services::Get<AdMediationSdk>().IsInitialized()) {
        // Refused before currentSourceId is overwritten, so the ad on screen still reports under
        // its own source.
        if (adOnScreen) {
            AdFinished(eventData.AdType, AdResult::NotReady, eventData.SourceId).Invoke();
            return;
        }
        currentSourceId = eventData.SourceId;
        ShowAd(eventData.AdType);
        return;
    }
    // Reached without a key or before the SDK is initialized; noAds can be true here only for a
    // request that ignores it.
    const bool answeredWithoutAd = noAds || sdkKeyEmpty;
    AdFinished(eventData.AdType, answeredWithoutAd ? AdResult::Watched : AdResult::NoConnection,
               eventData.SourceId)
        .Invoke();
}

void MediationAds::ShowAd(AdType type) {
    // AdUnitId gives the interstitial's id for any type other than Rewarded, so other types must
    // be caught here first.
    const bool known = type == AdType::Interstitial || type == AdType::Rewarded;
    if (!known || AdUnitId(type).empty()) {
        AdFinished(type, AdResult::Watched, currentSourceId).Invoke();
        return;
    }
    AdMediationSdk& sdk = Services::Get<AdMediationSdk>();
    const std::string& unit = AdUnitId(type);
    const bool ready = type == AdType::Rewarded ? sdk.IsRewardedReady(unit) : sdk.IsInterstitialReady(unit);
    if (!ready) {
        AdFinished(type, AdResult::NotReady, currentSourceId).Invoke();
        return;
    }
    AdStarted().Invoke();
    // Both flags are set before the show call, since the hidden and reward callbacks ignore
    // notifications while adOnScreen is false.
    adOnScreen = true;
    rewardReported = false;
    if (type == AdType::Rewarded)
        sdk.ShowRewarded(unit, currentSourceId);
    else
        sdk.ShowInterstitial(unit, currentSourceId);
}

void MediationAds::OnLoadFailed(AdType type) {
    RetryState& retry = Retry(type);
    retry.failures += 1;
    // 1, 2, 4 ... seconds, at most 60.
    const int doublings = std::min(retry.failures - 1, 6);
    // From the seventh failure on the shift stays at 6, a factor of 64 before the cap, so a long
    // run of failures cannot overflow it.
    retry.wait = std::min(FirstRetryDelay * static_cast<float>(1 << doublings), LongestRetryDelay);
    Log("ads")->debug("{} load failed ({} in a row); retry in {} s",
                      type == AdType::Rewarded ? "rewarded" : "interstitial", retry.failures, retry.wait);
}

void MediationAds::Update() {
    AdMediationSdk& sdk = Services::Get<AdMediationSdk>();
    const float dt = Time::UnscaledDeltaTime();
    for (AdType type : {AdType::Interstitial, AdType::Rewarded}) {
        RetryState& retry = Retry(type);
        // The count is cleared only when an ad is actually ready, not when a retry starts, so
        // consecutive failures keep lengthening the delay.
        if (retry.failures > 0 && retry.wait <= 0.0f) {
            const std::string& unit = AdUnitId(type);
            const bool ready =
                type == AdType::Rewarded ? sdk.IsRewardedReady(unit) : sdk.IsInterstitialReady(unit);
            if (ready) retry.failures = 0;
        }
        // A wait of 0 means no retry is scheduled; the load below therefore runs once per failure,
        // not every frame.
        if (retry.wait <= 0.0f) continue;
        retry.wait -= dt;
        if (retry.wait <= 0.0f) {
            retry.wait = 0.0f;
            Load(type);
        }
    }
}

void MediationAds::OnHidden(AdType type) {
    if (!adOnScreen) return;  // a repeated or stray notification: that ad was answered already
    // Cleared before the event is raised, so a listener that requests another ad at once is not
    // refused as NotReady.
    adOnScreen = false;
    AdFinished(type, type == AdType::Rewarded ? AdResult::Skipped : AdResult::Watched, currentSourceId)
        .Invoke();
    Load(type);
}

void MediationAds::OnRewardReceived() {
    // ShowAd resets rewardReported, so repeated reward notifications within one showing raise a
    // single Watched.
    if (!adOnScreen || rewardReported) return;
    rewardReported = true;
    AdFinished(AdType::Rewarded, AdResult::Watched, currentSourceId).Invoke();
    Load(AdType::Rewarded);
}

void MediationAds::OnNoAdsActivated(const NoAdsActivated&) {
    // Takes effect from the next request; an ad already on screen still finishes through its
    // callbacks.
    noAds = true;
}

}  // namespace ck
