// FeedbackEventManager with VibrationsManager: the order of haptics and clips, the vibration setting,
// and which manager answers.
#include "game/feedback/feedback_event_manager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/platform/haptics.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/services.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"
#include "game/feedback/vibrations_manager.h"

namespace ck {
namespace {

using Trace = std::vector<std::string>;

// Both outputs write into one trace, so the order between haptics and clips can be read.
class TracingAudio : public NullAudioDevice {
public:
    explicit TracingAudio(Trace& trace) : trace(&trace) {}
    // The line is written before forwarding. The base class still gets each request, because the
    // tests read its Plays() list for the source, volume and pitch.
    VoiceId Play(const PlayRequest& request) override {
        trace->push_back("clip " + request.clip->Name());
        return NullAudioDevice::Play(request);
    }

private:
    // Not owned: the trace has to outlive the device.
    Trace* trace;
};

class TracingHaptics : public HeadlessHaptics {
public:
    explicit TracingHaptics(Trace& trace) : trace(&trace) {}
    // Every call that arrives is traced, even one of kind None, which the base class then leaves
    // out of Count(). That is why a test can expect "haptic None" in the trace and still a count
    // of 0.
    void Haptic(HapticKind kind, bool fallbackToVibration) override {
        trace->push_back("haptic " + std::string(ToString(kind)));
        HeadlessHaptics::Haptic(kind, fallbackToVibration);
    }

private:
    Trace* trace;
};

// A moment raised by the test, so PlayFeedback can be called from inside a delivery.
class FeedbackTestMoment : public Event<FeedbackTestMoment> {};

// Without a clip name the row holds a null clip, which stands for feedback that only vibrates.
FeedbackEventData Row(FeedbackEventType type, VibrationType vibration, const char* clip = nullptr) {
    return FeedbackEventData{type, vibration, clip ? std::make_shared<AudioClip>(clip, 0.5f) : nullptr};
}

// Each test gets its own runtime, scene, table and preferences, with the tracing devices in place
// of the installed ones. FeedbackEventManager plays clips through its AudioSource and raises
// VibrationRequested; VibrationsManager answers that event and calls the haptics.
class FeedbackTest : public ::testing::Test {
protected:
    // Leftover settings are dropped and the in-memory preferences set before anything here reads a
    // setting. The devices go in before the scene is loaded and the managers are made, and the
    // replaced ones are kept for TearDown.
    void SetUp() override {
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        previousAudio = AudioDevice::Install(audio);
        previousHaptics = Services::Set<Haptics>(haptics);
        runtime.RegisterScene(0, "feedback", [](Scene&) {});
        runtime.LoadScene(0);

        auto table = std::make_shared<FeedbackPlacementData>();
        // The two CrewAdd rows stand apart, with other types between them, so a lookup that
        // stopped at the first match or at the end of a run of equal types would lose crew_add_2.
        table->feedbacks = {
            Row(FeedbackEventType::CrewAdd, VibrationType::LightImpact, "crew_add_1"),
            Row(FeedbackEventType::Victory, VibrationType::Success, "victory"),
            Row(FeedbackEventType::LaneChange, VibrationType::Selection),
            Row(FeedbackEventType::CrewAdd, VibrationType::MediumImpact, "crew_add_2"),
            Row(FeedbackEventType::Run, VibrationType::HeavyImpact, "run"),
            Row(FeedbackEventType::BattleBackground, VibrationType::Warning, "battle_background"),
            Row(FeedbackEventType::BattleLost, VibrationType::None, "battle_lost"),
        };
        // The table is filled through a non-const local and then shared as const. This has to come
        // before MakeManager, which hands the member to the manager.
        this->table = table;
        manager = &MakeManager("FeedbackManager");
        // This is the listener that turns VibrationRequested into haptic calls; the traces
        // expected below rely on exactly one of them.
        runtime.ActiveScene().CreateGameObject("Vibrations").AddComponent<VibrationsManager>();
    }
    // The step after Destroy lets the removal take effect, so the vibrations manager no longer
    // listens when the previous devices and preferences come back.
    void TearDown() override {
        runtime.ActiveScene().Destroy(*runtime.ActiveScene().Find("Vibrations"));
        runtime.Step();
        AudioDevice::Install(previousAudio);
        Services::Set<Haptics>(previousHaptics);
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(nullptr);
    }

    // The table is assigned only after AddComponent, so the manager exists for a moment without
    // one. Each call also moves FeedbackEventManager::instance to the new manager.
    FeedbackEventManager& MakeManager(const std::string& name) {
        auto& object = runtime.ActiveScene().CreateGameObject(name);
        object.AddComponent<AudioSource>();
        auto& made = object.AddComponent<FeedbackEventManager>();
        made.feedbackPlacementData = table;
        return made;
    }
    static void SetVibrations(bool on) {
        GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(on);
    }

    // Members are destroyed in reverse order: the runtime goes before the devices, and the devices
    // before the trace they point to.
    Trace trace;
    std::shared_ptr<TracingAudio> audio = std::make_shared<TracingAudio>(trace);
    std::shared_ptr<TracingHaptics> haptics = std::make_shared<TracingHaptics>(trace);
    std::shared_ptr<AudioDevice> previousAudio;
    std::shared_ptr<Haptics> previousHaptics;
    Runtime runtime;
    std::shared_ptr<const FeedbackPlacementData> table;
    FeedbackEventManager* manager = nullptr;
};

// For each type the trace must match exactly, and the events raised must be one VibrationRequested
// per haptic line. CrewAdd gives four trace lines, two of them haptics, so two events are
// expected; clips raise none.
TEST_F(FeedbackTest, EachTypePlaysItsRowsInTableOrderAndRaisesNothingElse) {
    struct Case {
        FeedbackEventType type;
        Trace expected;
    };
    const Case cases[] = {
        {FeedbackEventType::CrewAdd,
         {"haptic LightImpact", "clip crew_add_1", "haptic MediumImpact", "clip crew_add_2"}},
        {FeedbackEventType::LaneChange, {"haptic Selection"}},  // a row without a clip
        {FeedbackEventType::Defeat, {}},                        // no row
        // Never played by the game, but a row for them works.
        {FeedbackEventType::Run, {"haptic HeavyImpact", "clip run"}},
        {FeedbackEventType::BattleBackground, {"haptic Warning", "clip battle_background"}},
        {FeedbackEventType::BattleLost, {"haptic None", "clip battle_lost"}},
    };
    std::vector<std::string> raised;
    Subscriptions listening;
    // EventProcessed reports other events as they are handled, so this one listener catches
    // whatever PlayFeedback raises, whatever its type.
    listening += EventProcessed::AddListener(
        this, [&](const EventProcessed& e) { raised.emplace_back(e.InnerEvent->TypeName()); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)));
        trace.clear();
        raised.clear();
        manager->PlayFeedback(c.type);
        EXPECT_EQ(trace, c.expected);
        // The expected number of events is counted from the expected trace, so a new case needs no
        // separate figure.
        std::size_t haptic = 0;
        for (const auto& line : c.expected)
            haptic += line.starts_with("haptic");
        EXPECT_EQ(raised, std::vector<std::string>(haptic, "VibrationRequested"));
    }
    listening.Release();
    EXPECT_EQ(haptics->Count(HapticKind::None), 0) << "None reaches the backend and plays nothing";
}

// An event invoked during a delivery waits until that delivery is over, while a clip is played
// directly. CrewAdd's usual order of haptic, clip, haptic, clip therefore becomes both clips, the
// end of the delivery, then both haptics in table order.
TEST_F(FeedbackTest, InsideADeliveryTheClipsComeFirstAndTheHapticsAfterIt) {
    Subscriptions listening;
    listening += FeedbackTestMoment::AddListener(this, [&](const FeedbackTestMoment&) {
        manager->PlayFeedback(FeedbackEventType::CrewAdd);
        trace.push_back("delivery ends");
    });
    FeedbackTestMoment().Invoke();
    listening.Release();
    EXPECT_EQ(trace, (Trace{"clip crew_add_1", "clip crew_add_2", "delivery ends", "haptic LightImpact",
                            "haptic MediumImpact"}));
}

TEST_F(FeedbackTest, ClipsAreOneShotsOnTheManagersSourceAtItsVolumeAndPitch) {
    auto* source = manager->GetComponent<AudioSource>();
    source->SetVolume(0.6f);
    source->SetPitch(1.25f);
    source->SetClip(std::make_shared<AudioClip>("ambient", 60.0f));
    source->Play();
    // Starting the ambient clip is itself recorded as a play. Clearing the list here leaves the
    // one-shot as the single entry checked below.
    audio->ClearPlays();
    manager->PlayFeedback(FeedbackEventType::Victory);
    ASSERT_EQ(audio->Plays().size(), 1u);
    const auto& played = audio->Plays()[0];
    EXPECT_EQ(played.clip, "victory");
    EXPECT_EQ(played.source, source->Id());
    EXPECT_TRUE(played.oneShot);
    EXPECT_FLOAT_EQ(played.volume, 0.6f);
    EXPECT_FLOAT_EQ(played.pitch, 1.25f);
    EXPECT_TRUE(source->IsPlaying()) << "the one-shot overlaps what the source was playing";
}

// The direct request bypasses PlayFeedback, so it shows that the setting is applied where the
// event is answered. The manager is not rebuilt between the two halves, so a setting read once at
// creation would fail the second.
TEST_F(FeedbackTest, VibrationSettingOffDropsHapticsButNotClipsAndSwitchingBackActsAtOnce) {
    SetVibrations(false);
    manager->PlayFeedback(FeedbackEventType::Victory);
    VibrationRequested(VibrationType::LightImpact).Invoke();  // a direct request is gated alike
    EXPECT_EQ(trace, (Trace{"clip victory"}));
    EXPECT_TRUE(haptics->Requests().empty());

    SetVibrations(true);
    trace.clear();
    manager->PlayFeedback(FeedbackEventType::Victory);
    EXPECT_EQ(trace, (Trace{"haptic Success", "clip victory"}));
    // The request list was not cleared, so a size of 1 also confirms that nothing was recorded
    // while the setting was off.
    ASSERT_EQ(haptics->Requests().size(), 1u);
    EXPECT_FALSE(haptics->Requests()[0].fallbackToVibration) << "no fallback to a plain vibration";
}

// Both managers hold the same table, yet a call through instance gives a single play, from the
// second one's object. They are then destroyed oldest first: a manager may clear instance only if
// it still points to itself, or the first removal would leave the scene without an answering
// manager.
TEST_F(FeedbackTest, TheManagerCreatedLastAnswersAndNoneIsLeftDangling) {
    EXPECT_EQ(FeedbackEventManager::instance.Get(), manager);
    FeedbackEventManager& second = MakeManager("SecondManager");
    EXPECT_EQ(FeedbackEventManager::instance.Get(), &second);
    FeedbackEventManager::instance->PlayFeedback(FeedbackEventType::Victory);
    ASSERT_EQ(audio->Plays().size(), 1u);
    EXPECT_EQ(audio->Plays()[0].sourceObject, "SecondManager");

    runtime.ActiveScene().Destroy(manager->GetGameObject());
    runtime.Step();
    EXPECT_EQ(FeedbackEventManager::instance.Get(), &second) << "an older manager going leaves the newer one";
    runtime.ActiveScene().Destroy(second.GetGameObject());
    runtime.Step();
    EXPECT_FALSE(FeedbackEventManager::instance) << "no manager: no feedback, and no dangling pointer";
}

TEST_F(FeedbackTest, ADestroyedVibrationsManagerStopsListening) {
    // The count is compared with this starting value, so the test does not depend on how many
    // listeners the fixture set up.
    std::size_t listeners = VibrationRequested::ListenerCount();
    auto& another = runtime.ActiveScene().CreateGameObject("MoreVibrations");
    another.AddComponent<VibrationsManager>();
    EXPECT_EQ(VibrationRequested::ListenerCount(), listeners + 1);
    runtime.ActiveScene().Destroy(another);
    runtime.Step();
    EXPECT_EQ(VibrationRequested::ListenerCount(), listeners);
    // A count of 2 would mean the destroyed manager still answers, and 0 that its removal also
    // took away the fixture's listener.
    VibrationRequested(VibrationType::Failure).Invoke();
    EXPECT_EQ(haptics->Count(HapticKind::Failure), 1) << "only the remaining manager answered";
}

// The object is built by hand because MakeManager would add an AudioSource. The Victory row does
// have a clip, so the trace shows that the clip is skipped and the haptic still goes out.
TEST_F(FeedbackTest, WithoutASourceOnlyTheHapticsPlay) {
    auto& object = runtime.ActiveScene().CreateGameObject("Silent");
    auto& silent = object.AddComponent<FeedbackEventManager>();
    silent.feedbackPlacementData = table;
    silent.PlayFeedback(FeedbackEventType::Victory);
    EXPECT_EQ(trace, (Trace{"haptic Success"}));
}

}  // namespace
}  // namespace ck
