// Analytics from the bus: ids, parameter names, order and texts of the marked events, the global
// parameters (own ones win, first registration wins, values read when processed), the unlock
// progress's texts, and the provider that logs only with a key.
#include "game/analytics/analytics_hub.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/runtime_platform.h"
#include "engine/platform/services.h"
#include "game/analytics/analytics_event_serializer.h"
#include "game/analytics/event_analytics_provider.h"
#include "game/analytics/key_manager.h"
#include "game/analytics/template_analytics_parameters.h"
#include "game/core/settings_assets.h"
#include "game/meta/collectible.h"
#include "game/meta/collection.h"
#include "tests/game/ui/screen_fixture.h"

namespace ck {
namespace {

// Follows game events from the bus through the hub to the record that analytics receives, and on
// to a provider's SDK. The fixture listens for AnalyticsEventInvoked and keeps each one as an id
// with its parameters, so a test raises an event and then reads `invoked`. The hub has to exist
// before the event is raised. Global parameters register when their component starts, so the tests
// step the runtime once between making it and raising anything.
struct Invoked {
    std::string id;
    EventParameters parameters;
    // Parameters are compared in sequence, so the right names and texts in the wrong order still
    // count as different.
    bool operator==(const Invoked&) const = default;
};

class AnalyticsHubTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        subscriptions += AnalyticsEventInvoked::AddListener(this, [this](const AnalyticsEventInvoked& e) {
            invoked.push_back({e.EventId, e.Parameters});
        });
    }
    void TearDown() override {
        // The listener writes into `invoked` through this fixture, so it is let go while the
        // fixture and its runtime are still whole.
        subscriptions.Release();
        ScreenTest::TearDown();
    }
    AnalyticsHub& MakeHub() { return Make<AnalyticsHub>(runtime.ActiveScene().CreateGameObject("Hub")); }

    std::vector<Invoked> invoked;
    Subscriptions subscriptions;
};

TEST_F(AnalyticsHubTest, MarkedEventsBecomeTheirIdAndTextParametersInOrder) {
    struct Case {
        std::function<void()> raise;
        Invoked expected;
    };
    // Some arguments have no counterpart in the expected parameters: the flag of LevelStarted and
    // the last one of AdRequested must stay out. The AdType made from 7 has no name and comes out
    // as its number, and an empty source id is kept as an empty text rather than dropped.
    const Case cases[] = {
        {[] { LevelFinished(4, LevelResult::Completed, 0, -3, 7).Invoke(); },
         {"LevelFinished",
          {{"LevelIndex", "4"},
           {"LevelResult", "Completed"},
           {"BallsLeft", "0"},
           {"ShotsFired", "-3"},
           {"RechargeCount", "7"}}}},
        {[] { LevelStarted(2, true).Invoke(); }, {"LevelStarted", {{"LevelIndex", "2"}}}},
        {[] { AdRequested(AdType::Rewarded, "Revive", true).Invoke(); },
         {"AdRequested", {{"AdType", "Rewarded"}, {"SourceId", "Revive"}}}},
        {[] { AdFinished(AdType::Interstitial, AdResult::Watched, "LevelTransition").Invoke(); },
         {"AdFinished",
          {{"AdType", "Interstitial"}, {"AdResult", "Watched"}, {"SourceId", "LevelTransition"}}}},
        {[] { AdFinished(static_cast<AdType>(7), AdResult::NotReady, "").Invoke(); },
         {"AdFinished", {{"AdType", "7"}, {"AdResult", "NotReady"}, {"SourceId", ""}}}},
        {[] { DailyActivityDetected(true, 3).Invoke(); },
         {"DailyActivityDetected", {{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "3"}}}},
        {[] { ReviveUsed().Invoke(); }, {"ReviveUsed", {}}},
        {[] { RatingSubmitted(5).Invoke(); }, {"RatingSubmitted", {{"Rating", "5"}}}},
    };
    // One hub serves all the cases, and no global parameters are registered here, so the lists
    // hold nothing but the events' own values.
    MakeHub();
    for (const Case& c : cases) {
        invoked.clear();
        c.raise();
        ASSERT_EQ(invoked.size(), 1u) << c.expected.id;
        EXPECT_EQ(invoked[0], c.expected);
    }
    invoked.clear();
    // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
    // its own type and the braced list could not be deduced.
    for (auto raise : {+[] { LevelStartRequested(1).Invoke(); }, +[] { PauseToggled(true).Invoke(); },
                       +[] { AdStarted().Invoke(); }, +[] { NoAdsActivated().Invoke(); }})
        raise();
    EXPECT_TRUE(invoked.empty()) << "unmarked records are not analytics events";
}

TEST_F(AnalyticsHubTest, GlobalParametersFollowTheEventsOwn) {
    MakeHub();
    auto& globals = Make<TemplateAnalyticsParameters>(runtime.ActiveScene().CreateGameObject("Globals"));
    (void)globals;
    // Registered before the step below, so this entry is ahead of the component's own "Currency"
    // and wins.
    AnalyticsParameterRegistered("Currency", [] { return std::string("shadowed"); }).Invoke();
    runtime.Step();  // Start registers "Currency" and "LevelIndex"; the first "Currency" stays first
    // Both values are set after registration, so the 6 expected below can appear only if the hub
    // asks for the value while processing the event. The 40 must not appear, as the shadowing
    // entry answers for "Currency".
    GameState::Default().Get<CurrencySavable>()->SetValue(40);
    GameState::Default().Get<LevelIndexSavable>()->SetValue(6);
    invoked.clear();
    LevelStarted(2, false).Invoke();
    ReviveDeclined().Invoke();
    ASSERT_EQ(invoked.size(), 2u);
    EXPECT_EQ(invoked[0].parameters, (EventParameters{{"LevelIndex", "2"}, {"Currency", "shadowed"}}))
        << "the event's own LevelIndex wins; without a collection there is no UnlockProgress";
    // ReviveDeclined brings no parameters of its own, so the globals appear alone, in the order
    // they were registered.
    EXPECT_EQ(invoked[1].parameters, (EventParameters{{"Currency", "shadowed"}, {"LevelIndex", "6"}}));
}

TEST_F(AnalyticsHubTest, UnlockProgressHasTwoDecimalsOrNaN) {
    struct Case {
        std::vector<std::pair<CollectibleType, bool>> collection;
        const char* expected;
    };
    // The share is unlocked entries over all entries, with kind None left out of both counts. One
    // of four gives 0.25 and one of three gives 0.33. In the third case the unlocked None entry
    // does not help, leaving 0 of 1, and with nothing but None entries the division is 0 by 0,
    // hence NaN.
    const Case cases[] = {
        {{{CollectibleType::Currency, true},
          {CollectibleType::Currency, false},
          {CollectibleType::RewardProgress, false},
          {CollectibleType::Currency, false}},
         "0.25"},
        {{{CollectibleType::Currency, true}, {CollectibleType::RewardProgress, true}}, "1.00"},
        {{{CollectibleType::Currency, false}, {CollectibleType::None, true}}, "0.00"},
        {{{CollectibleType::None, true}, {CollectibleType::None, false}}, "NaN"},
        {{{CollectibleType::Currency, true},
          {CollectibleType::Currency, false},
          {CollectibleType::Currency, false}},
         "0.33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        AnalyticsHub& hub = MakeHub();  // a fresh hub: with two registrations of a name the first wins
        GameObject& go = runtime.ActiveScene().CreateGameObject("Globals");
        Make<TemplateAnalyticsParameters>(go, [&](TemplateAnalyticsParameters& p) {
            p.collection.emplace();
            // Each predicate gets its own copy of the flag, since it is called later, when the
            // loop variables are gone.
            for (auto [type, unlocked] : c.collection)
                p.collection->push_back({type, [unlocked = unlocked] { return unlocked; }});
        });
        runtime.Step();
        invoked.clear();
        ReviveUsed().Invoke();
        ASSERT_EQ(invoked.size(), 1u);
        // UnlockProgress is expected last, behind the other globals, so the check needs no
        // position that would shift if one were added before it.
        EXPECT_EQ(invoked[0].parameters.back(),
                  (std::pair<std::string, std::string>{"UnlockProgress", c.expected}));
        // A hub left alive would answer the next case's event as well, and would still hold the
        // old collection's registration.
        runtime.ActiveScene().Destroy(go);
        runtime.ActiveScene().Destroy(hub.GetGameObject());
        runtime.Step();
    }
    // 0.125 is exact in binary and therefore a true tie. Rounding halves to even would give 0.12
    // here.
    EXPECT_EQ(TemplateAnalyticsParameters::FormatProgress(0.125f), "0.13") << "halves away from zero";
    EXPECT_EQ(TemplateAnalyticsParameters::FormatProgress(2.0f / 3.0f), "0.67");
}

// An empty component is enough to give the collection a template type.
class Item : public Component {};

// Without collectibles given, the game's collection asset supplies them: its kinds other than None, and
// the unlocks stored in the game state, read when each event is processed.
TEST_F(AnalyticsHubTest, UnlockProgressComesFromTheCollectionAsset) {
    auto asset = std::make_shared<Collection<Item>>();
    for (auto [name, type] :
         {std::pair{"Hat", CollectibleType::Currency}, std::pair{"Cap", CollectibleType::Currency},
          std::pair{"Sock", CollectibleType::None}, std::pair{"Bag", CollectibleType::RewardProgress},
          std::pair{"Cup", CollectibleType::Currency}}) {
        // The object's name is also the id under which the item is unlocked further down.
        GameObject& go = runtime.ActiveScene().CreateGameObject(name);
        go.AddComponent<Collectible>().type = type;
        asset->Templates.push_back(&go.AddComponent<Item>());
    }
    // This template has no Collectible at all, and it must be left out of the count just as a None
    // item is.
    asset->Templates.push_back(&runtime.ActiveScene().CreateGameObject("Bare").AddComponent<Item>());
    SettingsAssets::Add("collection", asset);
    MakeHub();
    Make<TemplateAnalyticsParameters>(runtime.ActiveScene().CreateGameObject("Globals"));
    runtime.Step();
    // Raises a new event on every call, so each result reflects the unlocks stored at that moment
    // without another step of the runtime.
    auto progress = [&] {
        invoked.clear();
        ReviveUsed().Invoke();
        return invoked.at(0).parameters.back();
    };
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(progress(), (Pair{"UnlockProgress", "0.00"}));
    GameState::Default().Get<CollectionSavable>()->Unlock("Cap");
    EXPECT_EQ(progress(), (Pair{"UnlockProgress", "0.25"}))
        << "one of four; Sock and the bare template left out";
    for (const char* id : {"Hat", "Bag", "Cup"})
        GameState::Default().Get<CollectionSavable>()->Unlock(id);
    EXPECT_EQ(progress(), (Pair{"UnlockProgress", "1.00"}));
    // The registered assets outlive the test, and these templates belong to its scene. Left in
    // place, the asset would also add UnlockProgress to tests that expect none.
    SettingsAssets::Remove("collection");
}

// Takes the SDK's place and keeps what the provider hands over: the latest version, options and
// key, and every logged event in order.
class Recorder : public EventAnalyticsSdk {
public:
    void SetVersionName(const std::string& v) override { version = v; }
    void Build(const AgentOptions& o, const std::string& key) override {
        options = o;
        apiKey = key;
    }
    void LogEvent(const std::string& id, const EventParameters& p) override { logged.push_back({id, p}); }
    std::string version, apiKey;
    AgentOptions options;
    std::vector<Invoked> logged;
};

TEST_F(AnalyticsHubTest, TheProviderLogsOnlyWithTheKeyOfThePlatform) {
    auto keys = std::make_shared<KeyManager>();
    keys->eventAnalytics = MobileKeyPair("android-key", "ios-key");
    KeyManager::Install(keys);
    MakeHub();
    // Platform and recorder are both set before the provider is made, so that it finds them when
    // it initializes. Each pass has its own recorder, so nothing logged in one can satisfy the
    // other.
    for (RuntimePlatform platform : {RuntimePlatform::Desktop, RuntimePlatform::Android}) {
        SCOPED_TRACE(ToString(platform));
        SetCurrentPlatform(platform);
        auto recorder = std::make_shared<Recorder>();
        auto previous = Services::Set<EventAnalyticsSdk>(recorder);
        GameObject& go = runtime.ActiveScene().CreateGameObject("Provider");
        auto& provider = Make<EventAnalyticsProvider>(go);
        LevelFinished(0, LevelResult::Failed, 0, 0, 0).Invoke();
        // The pair holds no desktop key, so the provider must stay uninitialized and pass nothing
        // on, although the hub still processes the event.
        if (platform == RuntimePlatform::Desktop) {
            EXPECT_FALSE(provider.IsInitialized());
            EXPECT_TRUE(recorder->logged.empty());
        } else {
            EXPECT_EQ(recorder->apiKey, "android-key");
            EXPECT_TRUE(recorder->options.crashReporting && recorder->options.messaging &&
                        recorder->options.includeBackgroundSessionsInMetrics);
            EXPECT_EQ(recorder->options.logLevel, EventAnalyticsSdk::LogLevel::Verbose);
            ASSERT_EQ(recorder->logged.size(), 1u);
            EXPECT_EQ(recorder->logged[0].id, "LevelFinished");
            // LevelResult is the second parameter, after LevelIndex.
            EXPECT_EQ(recorder->logged[0].parameters.at(1),
                      (std::pair<std::string, std::string>{"LevelResult", "Failed"}));
        }
        runtime.ActiveScene().Destroy(go);
        runtime.Step();
        // The services are shared beyond this test, so the earlier SDK is put back after each
        // pass.
        Services::Set<EventAnalyticsSdk>(previous);
    }
    // Platform and keys are global too. Later tests count on a desktop.
    SetCurrentPlatform(RuntimePlatform::Desktop);
    KeyManager::Install(nullptr);
}

}  // namespace
}  // namespace ck
