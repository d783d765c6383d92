// AmbientSound: when the bed restarts for clips of each length, that the playbacks overlap, and how it
// goes on through a pause, a hidden object and the sound setting.
#include "game/feedback/ambient_sound.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/platform/prefs_store.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"

namespace ck {
namespace {

// Records the real time of every playback start.
class TimedAudio : public NullAudioDevice {
public:
    VoiceId Play(const PlayRequest& request) override {
        starts.push_back(Time::UnscaledTime());
        return NullAudioDevice::Play(request);
    }
    std::vector<float> starts;
};

// Gives each test a scene driven in 1/60 s frames, a recording audio device and preferences held
// in memory. The device and the preferences are process-wide, so TearDown puts back the earlier
// device and drops the rest.
class AmbientSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        previous = AudioDevice::Install(device);
        runtime.RegisterScene(0, "ambient", [](Scene&) {});
        runtime.LoadScene(0);
    }
    void TearDown() override {
        AudioDevice::Install(previous);
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(nullptr);
    }
    // Clip and transition are assigned after AddComponent, so they count only because the bed
    // starts with a later frame. `object` points at the latest bed made, which is the one a test
    // hides or destroys.
    AmbientSound& MakeBed(std::shared_ptr<AudioClip> clip, float transition = 2.0f) {
        object = &runtime.ActiveScene().CreateGameObject("Ambient");
        object->AddComponent<AudioSource>();
        auto& bed = object->AddComponent<AmbientSound>();
        bed.audioClip = std::move(clip);
        bed.transitionDuration = transition;
        return bed;
    }
    // Rounds to whole frames, so 7.5 s is 450 frames; truncating could lose a frame to float
    // error.
    void RunSeconds(float seconds) { runtime.Run(static_cast<std::int64_t>(std::lround(seconds * 60))); }
    // Time between successive starts.
    std::vector<float> Periods() const {
        // One start or none gives no period, so for a clip of no length only the count of starts
        // checks anything.
        std::vector<float> periods;
        for (std::size_t i = 1; i < device->starts.size(); ++i)
            periods.push_back(device->starts[i] - device->starts[i - 1]);
        return periods;
    }

    // Kept under its own type because tests read `starts`, which the AudioDevice interface does
    // not offer.
    std::shared_ptr<TimedAudio> device = std::make_shared<TimedAudio>();
    std::shared_ptr<AudioDevice> previous;
    Runtime runtime;  // 1/60 s frames
    GameObject* object = nullptr;
};

TEST_F(AmbientSoundTest, RestartsTransitionDurationBeforeTheClipEnds) {
    struct Case {
        const char* name;
        float clipLength, transition;
        float period;  // 0: plays never
        int starts;    // in 20 s
    };
    const Case cases[] = {
        {"10 s clip, default transition", 10.0f, 2.0f, 8.0f, 3},
        {"short transition", 10.0f, 0.5f, 9.5f, 3},
        {"no transition", 5.0f, 0.0f, 5.0f, 4},
        // Not longer than its transition: back to back, rather than a new playback every frame.
        {"clip shorter than its transition", 1.5f, 2.0f, 1.5f, 14},
        {"clip of no length", 0.0f, 2.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The device and the clock carry over from case to case, hence the cleared list and the
        // start time measured from `begin`.
        device->starts.clear();
        const float begin = Time::UnscaledTime();
        MakeBed(std::make_shared<AudioClip>("bed", c.clipLength), c.transition);
        // With a 5 s clip and no transition the starts fall at 0, 5, 10 and 15 s; the one due at
        // 20 s must stay outside the run.
        RunSeconds(20.0f - 1.0f / 120);
        EXPECT_EQ(device->starts.size(), static_cast<std::size_t>(c.starts));
        if (!device->starts.empty()) {
            EXPECT_LE(device->starts.front() - begin, 1.0f / 60 + 1e-4f) << "before its first frame";
        }
        for (float period : Periods())
            EXPECT_NEAR(period, c.period, 1.0f / 60 + 1e-4f);
        // Without this the old bed would go on adding starts to the next case.
        runtime.ActiveScene().Destroy(*object);
        runtime.Step();
    }
}

TEST_F(AmbientSoundTest, PlaybacksOverlapSoTheBedHasNoGap) {
    MakeBed(std::make_shared<AudioClip>("bed", 10.0f));
    // The 10 s clip restarts at 8 s: one voice at 7.5 s, two at 8.5 s, and one again at 10.5 s,
    // after the first has ended at 10 s.
    RunSeconds(7.5f);
    EXPECT_EQ(device->PlayingCount(), 1u);
    RunSeconds(1.0f);
    EXPECT_EQ(device->PlayingCount(), 2u) << "the next playback starts while the last one still sounds";
    RunSeconds(2.0f);
    EXPECT_EQ(device->PlayingCount(), 1u);
    for (const auto& played : device->Plays())
        EXPECT_TRUE(played.oneShot);
}

TEST_F(AmbientSoundTest, WithoutAClipNothingPlays) {
    MakeBed(nullptr);
    RunSeconds(10.0f);
    EXPECT_TRUE(device->starts.empty());
}

TEST_F(AmbientSoundTest, KeepsGoingWhileTheGameIsPaused) {
    MakeBed(std::make_shared<AudioClip>("bed", 10.0f));
    // Lets the bed start before time is frozen; the 17 s that follow then hold the restarts at 8
    // and 16 s.
    runtime.Step();
    Time::SetTimeScale(0.0f);
    RunSeconds(17.0f);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(device->starts.size(), 3u) << "the clip plays in real time, so its restarts do too";
}

TEST_F(AmbientSoundTest, AHiddenBedStartsAnewWhenShownAgain) {
    MakeBed(std::make_shared<AudioClip>("bed", 10.0f));
    RunSeconds(4.0f);
    object->SetActive(false);
    // The restart due at 8 s falls in this hidden stretch and must not come.
    RunSeconds(10.0f);
    EXPECT_EQ(device->starts.size(), 1u);
    object->SetActive(true);
    // No frame has run since SetActive, so showing the object has to start the clip directly.
    EXPECT_EQ(device->starts.size(), 2u);
    RunSeconds(8.5f);
    EXPECT_EQ(device->starts.size(), 3u);

    auto* bed = object->GetComponent<AmbientSound>();
    bed->SetEnabled(false);
    RunSeconds(10.0f);
    EXPECT_EQ(device->starts.size(), 3u) << "a disabled bed does not restart";
    bed->SetEnabled(true);
    RunSeconds(8.5f);
    // Enabling adds one start and the restart 8 s later another, 3 + 2; a routine left over from
    // before would add more.
    EXPECT_EQ(device->starts.size(), 5u) << "one routine again, not two";
}

TEST_F(AmbientSoundTest, WithTheSoundOffItStillRestartsSilently) {
    GameSettings::Default().Get<AudioSettingSavable>()->SetValue(false);
    MakeBed(std::make_shared<AudioClip>("bed", 10.0f));
    RunSeconds(9.0f);
    ASSERT_EQ(device->Plays().size(), 2u);
    EXPECT_TRUE(device->Plays()[0].muted);
    EXPECT_TRUE(device->Plays()[1].muted);
    GameSettings::Default().Get<AudioSettingSavable>()->SetValue(true);
    // The second playback began at 8 s and is still sounding at 9 s, so the setting has to reach a
    // voice that is already running.
    EXPECT_FALSE(device->Settings(device->Plays()[1].voice)->muted) << "the playing clip comes back at once";
}

}  // namespace
}  // namespace ck
