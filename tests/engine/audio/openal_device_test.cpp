// OpenALDevice heard through RenderSamples: what a voice sounds like under its settings, when voices
// end, how they overlap, and the SDL output that pulls the same mix.
#include "engine/audio/openal_device.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "support/env_override.h"

namespace ck {
namespace {

constexpr int kRate = 44100;

// A mono 440 Hz tone at 22050 Hz, half the rate the tests render at, so the device has to resample
// it. The default 0.5 s clip holds 220 whole periods, which lets it loop without a jump at the
// seam.
std::shared_ptr<AudioClip> Sine(const char* name, float seconds, float amplitude = 0.5f) {
    const int rate = 22050;
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * i / rate);
    return std::make_shared<AudioClip>(name, rate, 1, std::move(samples));
}

// Measures loudness, for comparing one volume with another. The squares are summed in double to
// keep precision over thousands of samples, and an empty buffer gives 0 where the division would
// fail.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

// The largest absolute sample. Tests compare it with exactly 0 to ask for complete silence, which
// a loudness within a tolerance could not show.
float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

int Frames(float seconds) {
    return static_cast<int>(seconds * kRate);
}

// With Output::None no thread pulls the mix, so the device's time moves on just when a test
// renders. Each Listen both measures and plays 4410 frames, a tenth of a second. Durations in the
// tests therefore have to count every render since the voice started.
class OpenALDeviceTest : public ::testing::Test {
protected:
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, VoiceSettings settings = {}, bool oneShot = false) {
        return device.Play(PlayRequest{clip, {}, "speaker", settings, oneShot});
    }
    // A tenth of a second of the mix.
    std::vector<float> Listen() { return device.RenderSamples(Frames(0.1f)); }
    // OpenAL fades a gain change in over the next few milliseconds, so that it does not click.
    void Settle() { device.RenderSamples(Frames(0.05f)); }

    OpenALDevice device{{OpenALDevice::Output::None, kRate}};
    std::shared_ptr<AudioClip> sine = Sine("sine", 0.5f);
};

TEST_F(OpenALDeviceTest, AVoiceIsHeardAtItsVolumeAndMutedOnesAreSilent) {
    EXPECT_EQ(Peak(Listen()), 0.0f) << "nothing playing is silence";
    VoiceId loud = Play(sine, {.loop = true});
    // The loudness of a full-volume voice is measured and not assumed, so the cases below depend
    // on ratios and not on the mixer's absolute gain.
    const float full = Rms(Listen());
    EXPECT_GT(full, 0.1f);
    // Staying below 1 means the mix is not clipped, which would spoil the ratios.
    EXPECT_LT(Peak(Listen()), 1.0f);
    device.Stop(loud);

    struct Case {
        const char* name;
        VoiceSettings settings;
        float rmsShare;  // of the full-volume voice
    };
    const Case cases[] = {
        {"half volume", {.volume = 0.5f, .loop = true}, 0.5f},
        {"volume 0", {.volume = 0.0f, .loop = true}, 0.0f},
        {"muted", {.muted = true, .loop = true}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceId voice = Play(sine, c.settings);
        EXPECT_NEAR(Rms(Listen()), c.rmsShare * full, 0.02f * full);
        EXPECT_TRUE(device.IsPlaying(voice)) << "a silent voice still runs";
        device.Stop(voice);
    }
}

TEST_F(OpenALDeviceTest, SettingsReachAVoiceWhileItSounds) {
    VoiceId voice = Play(sine, {.loop = true});
    const float full = Rms(Listen());
    // Update replaces all the settings at once. Loop is off by default, so leaving it out here
    // would let the voice end.
    device.Update(voice, {.muted = true, .loop = true});
    Settle();
    EXPECT_EQ(Peak(Listen()), 0.0f);
    device.Update(voice, {.volume = 0.5f, .loop = true});
    Settle();
    EXPECT_NEAR(Rms(Listen()), 0.5f * full, 0.02f * full);
    device.Update(voice, {.volume = 0.5f, .loop = false});
    // 0.6 s is longer than the whole 0.5 s clip, so the end is reached wherever in the clip the
    // voice was when looping was turned off.
    device.RenderSamples(Frames(0.6f));
    EXPECT_FALSE(device.IsPlaying(voice)) << "no longer looping, it ends with its clip";
}

TEST_F(OpenALDeviceTest, VoicesEndWithTheirClipAtTheirPitchUnlessLooping) {
    struct Case {
        const char* name;
        VoiceSettings settings;
        float stillPlaying;  // seconds rendered
        float ended;
    };
    // The clip is 0.5 s long, so it ends at 0.5, 0.25 or 1 s depending on pitch, and each case
    // looks 0.05 s before and after. An end of -1 marks the voice that must go on.
    const Case cases[] = {
        {"pitch 1", {}, 0.45f, 0.55f},
        {"pitch 2 halves it", {.pitch = 2.0f}, 0.2f, 0.3f},
        {"pitch 0.5 doubles it", {.pitch = 0.5f}, 0.95f, 1.05f},
        {"looping", {.loop = true}, 0.45f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceId voice = Play(sine, c.settings);
        device.RenderSamples(Frames(c.stillPlaying));
        EXPECT_TRUE(device.IsPlaying(voice));
        // These 0.02 s still fall inside the clip, for example 0.45 to 0.47 s at pitch 1, and show
        // that the voice is heard as well as reported as playing.
        EXPECT_GT(Rms(device.RenderSamples(Frames(0.02f))), 0.05f);
        if (c.ended < 0) {
            device.RenderSamples(Frames(2.0f));
            EXPECT_TRUE(device.IsPlaying(voice));
            device.Stop(voice);
        } else {
            // The listening above already used 0.02 s, so it is taken off: 0.45 + 0.02 + 0.08 =
            // 0.55.
            device.RenderSamples(Frames(c.ended - c.stillPlaying - 0.02f));
            EXPECT_FALSE(device.IsPlaying(voice));
        }
        EXPECT_FALSE(device.IsPlaying(voice));
        EXPECT_EQ(Peak(Listen()), 0.0f);
    }
}

TEST_F(OpenALDeviceTest, OneShotsOverlapAndStopEndsOnlyItsVoice) {
    VoiceId first = Play(sine, {.loop = true}, true);
    const float one = Peak(Listen());
    VoiceId second = Play(sine, {.volume = 0.5f}, true);
    EXPECT_EQ(device.PlayingCount(), 2u);
    const float both = Peak(Listen());
    // The first voice has played 0.1 s, exactly 44 periods, so the second starts in step with it
    // and the peaks add up to about 1.5 times one. The limit of 1.3 leaves room for resampling.
    EXPECT_GT(both, 1.3f * one) << "the second voice adds to the first";
    device.Stop(second);
    EXPECT_FALSE(device.IsPlaying(second));
    EXPECT_TRUE(device.IsPlaying(first));
    EXPECT_NEAR(Peak(Listen()), one, 0.02f * one);
    device.Stop(first);
    device.Stop(first);  // twice, or an id never played, is nothing
    device.Stop(12345);
    EXPECT_EQ(device.PlayingCount(), 0u);
}

// A headless clip has a length but nothing to play. The caller still gets an ordinary non-zero id,
// and later calls with that id must be harmless.
TEST_F(OpenALDeviceTest, AClipWithoutSamplesStartsNoVoice) {
    auto headless = std::make_shared<AudioClip>("headless", 1.0f);
    VoiceId voice = Play(headless);
    EXPECT_NE(voice, 0u);
    EXPECT_FALSE(device.IsPlaying(voice));
    device.Update(voice, {.muted = true});
    EXPECT_EQ(Peak(Listen()), 0.0f);
}

TEST_F(OpenALDeviceTest, NewSamplesOfAClipAreWhatPlaysNext) {
    auto clip = Sine("reloaded", 0.5f);
    // Playing the clip once makes the device take in the old samples, so the change below meets a
    // clip it already knows.
    device.Stop(Play(clip));
    clip->SetSamples(22050, 1, std::vector<float>(22050, 0.0f));
    Play(clip);
    EXPECT_EQ(Peak(Listen()), 0.0f) << "the old samples' buffer must not be reused";
    // The samples change again while the silent voice is still running, this time from mono to
    // stereo as well. Rendering 2 s outlasts that one-second voice before the clip is played anew.
    clip->SetSamples(22050, 2, std::vector<float>(2 * 22050, 0.25f));
    device.RenderSamples(Frames(2.0f));
    Play(clip);
    EXPECT_GT(Peak(Listen()), 0.1f);
}

TEST_F(OpenALDeviceTest, MoreVoicesThanOpenALHasSourcesAreDroppedAndSourcesComeBack) {
    auto blip = Sine("blip", 0.05f);
    std::vector<VoiceId> voices;
    // Nothing is rendered inside the loop, so no voice can end and free its source. The number
    // that fit depends on the OpenAL library, hence a range and not an exact count.
    for (int i = 0; i < 400; ++i)
        voices.push_back(Play(blip));
    const std::size_t playing = device.PlayingCount();
    EXPECT_GE(playing, 200u);
    EXPECT_LT(playing, 400u);
    // 0.1 s is twice the length of the blip, so all the voices have ended.
    device.RenderSamples(Frames(0.1f));
    EXPECT_EQ(device.PlayingCount(), 0u);
    for (int i = 0; i < 200; ++i)
        Play(blip);
    // The first round had used up every source, so 200 new voices can start only if the finished
    // ones gave theirs back.
    EXPECT_EQ(device.PlayingCount(), 200u) << "finished voices hand their sources back";
}

TEST_F(OpenALDeviceTest, TwoDevicesMixApart) {
    // A second device at the same rate, next to the fixture's. A voice on one must not leak into
    // the mix of the other, even with both open at once.
    OpenALDevice other({OpenALDevice::Output::None, kRate});
    other.Play(PlayRequest{sine, {}, "other", {.loop = true}, false});
    EXPECT_EQ(Peak(Listen()), 0.0f);
    EXPECT_GT(Peak(other.RenderSamples(Frames(0.1f))), 0.1f);
    Play(sine, {.volume = 0.5f, .loop = true});
    EXPECT_GT(Peak(Listen()), 0.1f);
}

TEST_F(OpenALDeviceTest, AnAudioSourceIsHeardThroughTheInstalledDevice) {
    // AudioSource plays on the current device, so this one is installed for the test and the
    // fixture's own is left idle.
    std::shared_ptr<OpenALDevice> installed =
        std::make_shared<OpenALDevice>(OpenALDevice::Options{OpenALDevice::Output::None, kRate});
    auto previous = AudioDevice::Install(installed);
    {
        // The runtime and its source live in an inner scope, so they are gone before the earlier
        // device is put back.
        Runtime runtime;
        runtime.RegisterScene(0, "empty", [](Scene&) {});
        runtime.LoadScene(0);
        auto& source = runtime.ActiveScene().CreateGameObject("music").AddComponent<AudioSource>();
        source.SetClip(sine);
        source.SetLoop(true);
        source.Play();
        auto listen = [&] { return installed->RenderSamples(Frames(0.1f)); };
        EXPECT_GT(Rms(listen()), 0.1f);
        source.SetMute(true);
        installed->RenderSamples(Frames(0.05f));  // the gain change fades in
        EXPECT_EQ(Peak(listen()), 0.0f);
        source.SetMute(false);
        source.PlayOneShot(Sine("shot", 0.05f));
        EXPECT_GT(Rms(listen()), 0.1f);
        EXPECT_TRUE(source.IsPlaying());
        source.SetEnabled(false);
        // No settling time is rendered first: disabling ends the voices, where muting just fades
        // their gain.
        EXPECT_EQ(Peak(listen()), 0.0f);
    }
    AudioDevice::Install(previous);
}

// A plain TEST, since the fixture's device has no output. The driver is chosen through the
// environment before the device is built, and both names must end at the dummy driver: one
// directly, the other by falling back.
TEST(OpenALDeviceOutput, SpeakersWithoutASoundCardFallBackToSdlsDummyDriver) {
    // Asking for a driver that does not exist is what a machine without a sound card looks like.
    for (const char* asked : {"dummy", "no_such_driver"}) {
        SCOPED_TRACE(asked);
        testing::EnvOverride driver("SDL_AUDIODRIVER", asked);
        OpenALDevice device({OpenALDevice::Output::Speakers, kRate});
        ASSERT_TRUE(device.HasOutput());
        EXPECT_EQ(device.OutputDriver(), "dummy");
        EXPECT_GT(device.SampleRate(), 0);
        // SDL's thread pulls the same mix; a looping voice is heard whichever frames it takes.
        VoiceId voice = device.Play(PlayRequest{Sine("pulled", 0.25f), {}, "speaker", {.loop = true}, false});
        // The output may run at another rate than the one asked for, so a tenth of a second is
        // worked out from the device's actual rate.
        EXPECT_GT(Peak(device.RenderSamples(device.SampleRate() / 10)), 0.1f);
        EXPECT_TRUE(device.IsPlaying(voice));
    }
}

}  // namespace
}  // namespace ck
