// AudioSession: which device plays for each mode, the clips it loads, and the device it puts back.
#include "engine/audio/audio_session.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_error.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal_device.h"
#include "engine/audio/wav_file.h"
#include "support/env_override.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

// The current device is shared by the whole process, so the fixture puts a known NullAudioDevice
// in place and hands back what was there before when the test ends. The temporary folder starts
// with one good sound, a mono clip of 2205 frames at 22050 Hz, or 0.1 s.
class AudioSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        WavFile wav;
        wav.sampleRate = 22050;
        wav.channels = 1;
        wav.samples.assign(2205, 0.5f);
        Write("session_test_chime.wav", wav.Encode());
        // Install returns the device it replaces, and TearDown needs it.
        previous = AudioDevice::Install(before);
    }
    void TearDown() override { AudioDevice::Install(previous); }
    void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    testing::TempDir dir;
    std::shared_ptr<NullAudioDevice> before = std::make_shared<NullAudioDevice>();
    std::shared_ptr<AudioDevice> previous;
};

TEST_F(AudioSessionTest, EachModeLoadsTheClipsAndSpeakersPlayThroughOpenALUntilTheSessionEnds) {
    // Set before any session starts, because the Speakers mode opens an SDL output. The dummy
    // driver lets that work on a machine without a sound card.
    testing::EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    struct Case {
        AudioSession::Mode mode;
        bool openal;
    };
    for (const Case c :
         {Case{AudioSession::Mode::Headless, false}, Case{AudioSession::Mode::Speakers, true}}) {
        SCOPED_TRACE(c.openal ? "speakers" : "headless");
        {
            // The inner scope ends the session before the check after it, which needs the
            // session's destructor to have put the old device back.
            AudioSession session(c.mode, dir.Path());
            EXPECT_EQ(session.Clips(), std::vector<std::string>{"session_test_chime"});
            EXPECT_FLOAT_EQ(AudioClip::Find("session_test_chime")->Length(), 0.1f);
            EXPECT_EQ(session.Device() != nullptr, c.openal);
            // The two arms are pointers to different device classes. Casting one to the base gives
            // the conditional a common type.
            EXPECT_EQ(AudioDevice::CurrentShared().get(),
                      c.openal ? static_cast<AudioDevice*>(session.Device()) : before.get());
        }
        EXPECT_EQ(AudioDevice::CurrentShared(), before) << "the device from before plays again";
    }
}

TEST_F(AudioSessionTest, ABadSoundFileIsAnErrorNamingIt) {
    // Four bytes are enough to look like the start of a RIFF file but too few for its header, so
    // the message reports the size.
    Write("session_test_broken.wav", {'R', 'I', 'F', 'F'});
    try {
        AudioSession session(AudioSession::Mode::Headless, dir.Path());
        ADD_FAILURE() << "started";
    } catch (const AudioError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (dir / "session_test_broken.wav").string() + ": too short for a WAVE file (4 bytes)");
    }
    // A constructor that throws never gets its destructor run, so the session must leave the
    // device as it was by itself when loading fails.
    EXPECT_EQ(AudioDevice::CurrentShared(), before);
}

}  // namespace
}  // namespace ck
