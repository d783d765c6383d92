// AudioSource on the headless device: what is played, how settings reach playing voices, and when
// voices end.
#include "engine/audio/audio_source.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/core.h"

namespace ck {
namespace {

// The headless device records plays and keeps time without sound, so clips need just a length and
// no samples. Time passes as the runtime runs frames, which makes every ending countable: one
// second is 60 frames. TearDown runs before the members are destroyed, so the earlier device is
// already back when the runtime takes the source down.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = AudioDevice::Install(device);
        runtime.RegisterScene(0, "empty", [](Scene&) {});
        runtime.LoadScene(0);
        object = &runtime.ActiveScene().CreateGameObject("speaker");
        source = &object->AddComponent<AudioSource>();
    }
    void TearDown() override { AudioDevice::Install(previous); }

    std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
    std::shared_ptr<AudioDevice> previous;
    Runtime runtime;  // frames of 1/60 s
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> oneSecond = std::make_shared<AudioClip>("one_second", 1.0f);
    std::shared_ptr<AudioClip> blip = std::make_shared<AudioClip>("blip", 0.2f);
};

TEST_F(AudioSourceTest, RecordsEachPlayWithTheSourceSettings) {
    source->SetVolume(0.5f);
    source->SetPitch(1.5f);
    source->SetClip(oneSecond);
    source->Play();
    // The scale multiplies the source's volume: 0.5 x 0.5 gives the 0.25 expected below.
    source->PlayOneShot(blip, 0.5f);
    // Muting comes after the first two plays. Their records keep the settings they started with,
    // so the second still reads as not muted.
    source->SetMute(true);
    source->PlayOneShot(blip);

    const auto& plays = device->Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "one_second");
    EXPECT_EQ(plays[0].sourceObject, "speaker");
    EXPECT_EQ(plays[0].source, source->Id());
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.5f);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f) << "a one-shot plays at source volume x its scale";
    EXPECT_FALSE(plays[1].muted);
    EXPECT_TRUE(plays[2].muted) << "a muted source still starts its clips";
    EXPECT_TRUE(source->IsPlaying()) << "one-shots overlap the main clip, they do not replace it";
}

TEST_F(AudioSourceTest, ALongRunKeepsOnlyTheLatestPlaysOnRecord) {
    // Thousands of levels' worth of one-shots: the record keeps a bounded tail, the newest last.
    for (int i = 0; i < 5000; ++i)
        source->PlayOneShot(i == 4999 ? oneSecond : blip);
    const auto& plays = device->Plays();
    EXPECT_EQ(plays.size(), 1024u);
    EXPECT_EQ(plays.back().clip, "one_second");
    EXPECT_EQ(plays.back().voice, 5000u);
}

TEST_F(AudioSourceTest, SettingsReachVoicesAlreadyPlaying) {
    source->SetClip(oneSecond);
    source->Play();
    source->PlayOneShot(blip, 0.5f);
    source->SetMute(true);
    source->SetVolume(0.8f);
    source->SetPitch(2.0f);
    // The records hold what each voice started with, so the current values are asked of the device
    // by voice id. The one-shot keeps its own scale when the source's volume changes: 0.8 x 0.5 =
    // 0.4, against 0.8 for the main clip.
    for (const auto& played : device->Plays()) {
        const VoiceSettings* now = device->Settings(played.voice);
        ASSERT_NE(now, nullptr) << played.clip;
        EXPECT_TRUE(now->muted) << played.clip;
        EXPECT_FLOAT_EQ(now->pitch, 2.0f) << played.clip;
        EXPECT_FLOAT_EQ(now->volume, played.oneShot ? 0.4f : 0.8f) << played.clip;
    }
}

TEST_F(AudioSourceTest, VoicesLastTheirClipAtTheirPitchUnlessLooping) {
    struct Case {
        const char* name;
        float pitch;
        bool loop;
        int framesStillPlaying;  // 1/60 s each
        bool playingAfterTwoSeconds;
    };
    // A one-second clip takes 60 frames at pitch 1 and 30 at pitch 2, so each case looks one frame
    // before the end.
    const Case cases[] = {
        {"pitch 1", 1.0f, false, 59, false},
        {"pitch 2 halves it", 2.0f, false, 29, false},
        {"looping", 1.0f, true, 59, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        source->SetClip(oneSecond);
        source->Play();
        runtime.Run(c.framesStillPlaying);
        EXPECT_TRUE(source->IsPlaying());
        // Tops the run up to 120 frames in total, two seconds, whatever the case has already used.
        runtime.Run(120 - c.framesStillPlaying);
        EXPECT_EQ(source->IsPlaying(), c.playingAfterTwoSeconds);
        // The looping voice would never end by itself. For the others this shows that stopping a
        // finished source does no harm.
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, PitchChangedMidwayChangesTheRest) {
    source->SetClip(oneSecond);
    source->Play();
    runtime.Run(30);  // half the clip
    source->SetPitch(0.5f);
    // Half a second of clip is left, and at pitch 0.5 it takes 60 frames. The checks at 59 and 61
    // leave one frame either side for rounding.
    runtime.Run(59);  // the other half takes 1 s now
    EXPECT_TRUE(source->IsPlaying());
    runtime.Run(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsOneShotsToo) {
    source->SetClip(oneSecond);
    source->Play();
    source->PlayOneShot(blip);
    // The main clip and the one-shot are separate voices on the device, and the source has to keep
    // track of both to end them.
    EXPECT_EQ(device->PlayingCount(), 2u);
    source->Stop();
    EXPECT_EQ(device->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, OnlyAnActiveEnabledSourcePlaysAndHidingItSilencesIt) {
    source->SetClip(oneSecond);
    source->Play();
    // Disabling ends the voice that is already running, and does not just prevent new ones.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device->PlayingCount(), 0u);
    source->Play();
    source->PlayOneShot(blip);
    // The object is hidden before the source is enabled again, so the two conditions are tried
    // apart: first active but disabled, then enabled but hidden.
    object->SetActive(false);
    source->SetEnabled(true);
    source->Play();
    EXPECT_EQ(device->Plays().size(), 1u) << "nothing starts on a disabled or hidden source";

    source->PlayOneShot(nullptr);
    source->SetClip(nullptr);
    // The source is now enabled and visible again, so the null clip is the one reason left for the
    // next Play to start nothing.
    object->SetActive(true);
    source->Play();
    EXPECT_EQ(device->Plays().size(), 1u) << "no clip, nothing played";
}

TEST_F(AudioSourceTest, PlayOnEnableStartsTheClipWhenShown) {
    source->SetClip(oneSecond);
    source->SetPlayOnEnable(true);
    // Hiding and showing the object is what triggers the start. The single record below also shows
    // that setting the flag on a source already active starts nothing.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(device->Plays().size(), 1u);
    EXPECT_EQ(device->Plays()[0].clip, "one_second");
}

TEST_F(AudioSourceTest, ANewDeviceTakesOverAndOldVoicesAreForgotten) {
    source->SetClip(oneSecond);
    source->Play();
    // The fixture still holds the first device, so its voice can be examined after the switch. A
    // voice id has meaning just on the device that gave it out, and the new one may use the same
    // number for another voice.
    auto replacement = std::make_shared<NullAudioDevice>();
    AudioDevice::Install(replacement);
    EXPECT_FALSE(source->IsPlaying());
    source->SetMute(true);  // must not reach the old device's voice
    EXPECT_FALSE(device->Settings(device->Plays()[0].voice)->muted);
    source->Play();
    EXPECT_EQ(replacement->Plays().size(), 1u);
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace ck
