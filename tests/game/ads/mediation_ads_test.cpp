// The ad service: the answers without an ad (no key, no ad unit, no-ads, simulated ads, not started),
// the outcomes of shown ads under the right source id, one ad at a time, one reward per ad, and the
// back-off of failed loads.
#include "game/ads/mediation_ads.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ad_mediation.h"
#include "engine/platform/runtime_platform.h"
#include "engine/platform/services.h"
#include "game/analytics/key_manager.h"
#include "tests/game/ui/screen_fixture.h"

namespace ck {
namespace {

// An SDK the test drives: it records what the service asks and fires the notifications on demand.
class ScriptedSdk : public AdMediationSdk {
public:
    // Callbacks are kept and never dropped, so they can still be fired after the service that
    // added them is destroyed.
    void AddInitializedListener(InitializedCallback c) override { initialized.push_back(std::move(c)); }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void SetHasUserConsent(bool v) override { consent = v; }
    void SetIsAgeRestrictedUser(bool) override {}
    void SetDoNotSell(bool) override {}
    void Initialize() override { ++initializeCalls; }
    bool IsInitialized() const override { return isInitialized; }
    void AddInterstitialLoadFailedListener(LoadFailedCallback c) override { interstitialFailed.push_back(c); }
    void AddInterstitialHiddenListener(HiddenCallback c) override { interstitialHidden.push_back(c); }
    void AddRewardedLoadFailedListener(LoadFailedCallback c) override { rewardedFailed.push_back(c); }
    void AddRewardedHiddenListener(HiddenCallback c) override { rewardedHidden.push_back(c); }
    void AddRewardedRewardReceivedListener(RewardCallback c) override { reward.push_back(c); }
    // Both types share one list, with a prefix to tell them apart, so a test can also check the
    // order of the loads.
    void LoadInterstitial(const std::string& unit) override { loads.push_back("I:" + unit); }
    void LoadRewarded(const std::string& unit) override { loads.push_back("R:" + unit); }
    // One flag answers for both types and whatever the unit.
    bool IsInterstitialReady(const std::string&) const override { return ready; }
    bool IsRewardedReady(const std::string&) const override { return ready; }
    // Showing only records the placement. The ad then counts as on screen until the test fires its
    // hidden notification, so tests decide what happens in between and in which order.
    void ShowInterstitial(const std::string&, const std::string& placement) override {
        shows.push_back(placement);
    }
    void ShowRewarded(const std::string&, const std::string& placement) override {
        shows.push_back(placement);
    }
    void ShowMediationDebugger() override {}

    // The flag is set before the callbacks run, so a listener that asks IsInitialized already gets
    // true.
    void CompleteInitialization() {
        isInitialized = true;
        for (auto& c : initialized)
            c();
    }
    // The unit passed here and in the other rewarded notifications is the Android one from the
    // fixture's keys; the two must stay the same.
    void FireRewardedHidden() {
        for (auto& c : rewardedHidden)
            c("rew");
    }
    void FireInterstitialHidden() {
        for (auto& c : interstitialHidden)
            c("int");
    }
    void FireReward() {
        for (auto& c : reward)
            c("rew", "coins", 1);
    }
    void FireRewardedLoadFailed() {
        for (auto& c : rewardedFailed)
            c("rew", AdLoadError::NoFill);
    }

    std::vector<InitializedCallback> initialized;
    std::vector<LoadFailedCallback> interstitialFailed, rewardedFailed;
    std::vector<HiddenCallback> interstitialHidden, rewardedHidden;
    std::vector<RewardCallback> reward;
    std::vector<std::string> loads, shows;
    std::string sdkKey;
    bool consent = false;
    int initializeCalls = 0;
    bool isInitialized = false;
    bool ready = true;
};

// The defaulted comparison lets whole lists be compared, so a test checks the order and number of
// outcomes along with their contents.
struct Outcome {
    AdType type;
    AdResult result;
    std::string sourceId;
    bool operator==(const Outcome&) const = default;
};

// Puts the scripted SDK and a set of keys in place of the real ones and collects the AdFinished
// and AdStarted events. The service itself is not made in SetUp: a test may first change the
// platform, the keys or the SDK, then call MakeService. Requests go out as events, as they would
// in the game, and their outcomes land in `outcomes`.
class MediationAdsTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // On Android the first value of each key pair is the one in use, so the units are "int"
        // and "rew".
        SetCurrentPlatform(RuntimePlatform::Android);
        sdk = std::make_shared<ScriptedSdk>();
        // The service set before is kept, so TearDown can put it back for later tests.
        previous = Services::Set<AdMediationSdk>(sdk);
        keys = std::make_shared<KeyManager>();
        keys->mediationSdk = UniversalKey("sdk-key");
        keys->mediationInterstitial = MobileKeyPair("int", "int-ios");
        keys->mediationRewarded = MobileKeyPair("rew", "rew-ios");
        subscriptions += AdFinished::AddListener(this, [this](const AdFinished& e) {
            outcomes.push_back({e.AdType, e.AdResult, e.SourceId});
        });
        subscriptions += AdStarted::AddListener(this, [this](const AdStarted&) { ++started; });
    }
    void TearDown() override {
        // The listeners write to this fixture's members, so they go before anything else is taken
        // down.
        subscriptions.Release();
        Services::Set<AdMediationSdk>(previous);
        KeyManager::Install(nullptr);
        SetCurrentPlatform(RuntimePlatform::Desktop);
        ScreenTest::TearDown();
    }
    // The keys are installed just before the service is made, so edits to `keys` up to this point
    // count.
    MediationAds& MakeService() {
        KeyManager::Install(keys);
        return Make<MediationAds>(runtime.ActiveScene().CreateGameObject("Ads"));
    }
    static void Request(AdType type, const std::string& source, bool ignoreNoAds = true) {
        AdRequested(type, source, ignoreNoAds).Invoke();
    }

    std::shared_ptr<ScriptedSdk> sdk;
    std::shared_ptr<AdMediationSdk> previous;
    std::shared_ptr<KeyManager> keys;
    std::vector<Outcome> outcomes;
    int started = 0;
    Subscriptions subscriptions;
};

// Every row must give exactly one outcome, within the request itself as no frame runs before the
// check, and without showing anything. The rows also fix which answer wins: a missing key comes
// before the missing initialisation, and so does no-ads, which turns NoConnection into Watched.
TEST_F(MediationAdsTest, RequestsAnsweredWithoutAnAd) {
    struct Case {
        const char* name;
        bool sdkKey;
        bool rewardedUnit;
        bool initialized;
        bool noAds;
        bool ignoreNoAds;
        AdResult expected;
    };
    const Case cases[] = {
        {"no SDK key", false, true, false, false, true, AdResult::Watched},
        {"not initialised yet", true, true, false, false, true, AdResult::NoConnection},
        {"no-ads, not initialised", true, true, false, true, true, AdResult::Watched},
        {"no-ads, an interstitial-like request", true, true, true, true, false, AdResult::Watched},
        {"empty ad unit", true, false, true, false, true, AdResult::Watched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh SDK for each row, since the old one still holds the callbacks of the service
        // before and its initialised flag.
        sdk = std::make_shared<ScriptedSdk>();
        Services::Set<AdMediationSdk>(sdk);
        keys->mediationSdk = UniversalKey(c.sdkKey ? "sdk-key" : "");
        keys->mediationRewarded = MobileKeyPair(c.rewardedUnit ? "rew" : "", "");
        MediationAds& ads = MakeService();
        if (c.initialized) sdk->CompleteInitialization();
        if (c.noAds) NoAdsActivated().Invoke();
        // Drops whatever the set-up steps of this row reported, so only the answer to the request
        // is compared.
        outcomes.clear();
        started = 0;
        Request(AdType::Rewarded, "Revive", c.ignoreNoAds);
        EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Rewarded, c.expected, "Revive"}}));
        EXPECT_EQ(started, 0);
        EXPECT_TRUE(sdk->shows.empty());
        // The service must be gone before the next row, or two of them would answer the same
        // request.
        runtime.ActiveScene().Destroy(ads.GetGameObject());
        runtime.Step();
    }
}

TEST_F(MediationAdsTest, TheSdkIsStartedWithTheKeyAndLoadsBothTypes) {
    MakeService();
    EXPECT_EQ(sdk->sdkKey, "sdk-key");
    EXPECT_TRUE(sdk->consent);
    EXPECT_EQ(sdk->initializeCalls, 1);
    EXPECT_TRUE(sdk->loads.empty()) << "nothing loads before the SDK is initialised";
    // The loads follow from the initialised callback alone; no frame has to run.
    sdk->CompleteInitialization();
    EXPECT_EQ(sdk->loads, (std::vector<std::string>{"I:int", "R:rew"}));
}

TEST_F(MediationAdsTest, OnADesktopThePhonesAdUnitsAreEmptySoEveryAdCountsAsSeen) {
    // Set before the service is made; the keys still hold the phone units, so the platform alone
    // makes the difference.
    SetCurrentPlatform(RuntimePlatform::Desktop);
    MakeService();
    sdk->CompleteInitialization();
    EXPECT_TRUE(sdk->loads.empty());
    Request(AdType::Interstitial, "LevelTransition", false);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Interstitial, AdResult::Watched, "LevelTransition"}}));
    EXPECT_EQ(started, 0);
}

// A watched ad gives two outcomes, Watched at the reward and Skipped at the close, so a requester
// has to act on the first. The repeated reward is dropped, as are the reward and the close that
// arrive once the ad is over.
TEST_F(MediationAdsTest, ARewardedAdReportsWatchedOnceThenSkippedAtItsClose) {
    MakeService();
    sdk->CompleteInitialization();
    Request(AdType::Rewarded, "MultiplyCurrency");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(sdk->shows, std::vector<std::string>{"MultiplyCurrency"}) << "the source id is the placement";
    sdk->FireReward();
    sdk->FireReward();  // a network that repeats itself
    sdk->FireRewardedHidden();
    sdk->FireReward();  // and one that reports late
    sdk->FireRewardedHidden();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Rewarded, AdResult::Watched, "MultiplyCurrency"},
                                              {AdType::Rewarded, AdResult::Skipped, "MultiplyCurrency"}}));
}

TEST_F(MediationAdsTest, NoAdWithNothingLoadedAndOneAdAtATime) {
    MakeService();
    sdk->CompleteInitialization();
    // Initialised but with nothing loaded: the answer is NotReady, not the NoConnection given
    // before initialisation.
    sdk->ready = false;
    Request(AdType::Rewarded, "Revive");
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Rewarded, AdResult::NotReady, "Revive"}}));
    EXPECT_EQ(started, 0);

    // Ready stays true for both requests, so the second is refused because an ad is showing, not
    // for want of a loaded one.
    sdk->ready = true;
    outcomes.clear();
    Request(AdType::Rewarded, "Revive");
    Request(AdType::Rewarded, "GainCurrency");  // reaches the SDK while the first ad is on screen
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Rewarded, AdResult::NotReady, "GainCurrency"}}));
    // Notifications carry no source id, so the service has to remember whose ad is on screen; the
    // refused request must not have replaced "Revive".
    sdk->FireReward();
    sdk->FireRewardedHidden();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Rewarded, AdResult::NotReady, "GainCurrency"},
                                              {AdType::Rewarded, AdResult::Watched, "Revive"},
                                              {AdType::Rewarded, AdResult::Skipped, "Revive"}}))
        << "the first ad's outcome stays with its own requester";
    EXPECT_EQ(sdk->shows.size(), 1u);
}

TEST_F(MediationAdsTest, SimulatedAdsTakeEveryRequest) {
    MakeService();
    sdk->CompleteInitialization();
    // Switched on after the service has started, so the setting is read at each request. The
    // service then neither shows an ad nor reports an outcome.
    GameSettings::Default().Get<FakeAdsSavable>()->SetValue(true);
    Request(AdType::Rewarded, "Revive");
    Request(AdType::Interstitial, "LevelTransition", false);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(sdk->shows.empty());
}

TEST_F(MediationAdsTest, AFailedLoadIsRetriedAfterABackOffThatDoublesUpToAMinute) {
    MediationAds& ads = MakeService();
    sdk->CompleteInitialization();
    sdk->ready = false;  // every load fails
    // The wait doubles from 1 to 32; the next would be 64 and is held at 60, and the repeated 60
    // shows that it stays there.
    const float expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (float wait : expected) {
        SCOPED_TRACE(wait);
        // Emptied so that the retry of this round is the only load the checks below can find.
        sdk->loads.clear();
        sdk->FireRewardedLoadFailed();
        EXPECT_FLOAT_EQ(ads.RetryIn(AdType::Rewarded), wait);
        // The retry waits on unscaled time: game time may stand still meanwhile.
        Time::SetTimeScale(0.0f);
        // The check is made two frames early and again two frames late, to allow for rounding. At
        // 1/60 s a frame, a wait of 1 s is 60 frames: no load after 58, exactly one after 62.
        const int frames = static_cast<int>(wait / runtime.GetOptions().frameTime);
        for (int i = 0; i < frames - 2; ++i)
            runtime.Step();
        EXPECT_TRUE(sdk->loads.empty()) << "no retry before its time";
        for (int i = 0; i < 4; ++i)
            runtime.Step();
        EXPECT_EQ(sdk->loads, std::vector<std::string>{"R:rew"});
        Time::SetTimeScale(1.0f);
    }
    // Once an ad is ready the back-off starts over.
    sdk->ready = true;
    // The service gets a frame in which to see the ready ad; the next failure then waits 1 s again
    // instead of 60.
    runtime.Step();
    sdk->FireRewardedLoadFailed();
    EXPECT_FLOAT_EQ(ads.RetryIn(AdType::Rewarded), 1.0f);
}

// The service is destroyed while its ad is on screen, the moment when a reward and a close are
// still to come. The SDK keeps the callbacks, so they do run here and must cope with their service
// being gone.
TEST_F(MediationAdsTest, NotificationsAfterTheServiceIsGoneDoNothing) {
    MediationAds& ads = MakeService();
    sdk->CompleteInitialization();
    Request(AdType::Rewarded, "Revive");
    runtime.ActiveScene().Destroy(ads.GetGameObject());
    runtime.Step();
    // Cleared after the service is gone, so the final check covers only what the late
    // notifications cause.
    outcomes.clear();
    sdk->FireReward();
    sdk->FireRewardedHidden();
    EXPECT_TRUE(outcomes.empty());
}

}  // namespace
}  // namespace ck
