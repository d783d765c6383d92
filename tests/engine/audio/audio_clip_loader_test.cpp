// AudioClipLoader: which files of a folder become clips, and that clips held before loading hear them.
#include "engine/audio/audio_clip_loader.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_error.h"
#include "engine/audio/wav_file.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

// The clip library lives as long as the process: names unique to each run of a test.
std::string Unique(const std::string& name) {
    // The counter is shared by all callers and goes up on each call, so even the same name asked
    // for twice differs. The very first call with "hit" gives "loader_test_hit_1".
    static int run = 0;
    return "loader_test_" + name + "_" + std::to_string(++run);
}

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Mono at 22050 Hz, so the frame count sets the length directly: 2205 frames last 0.1 s and 22050
// last 1 s, which the tests expect from Length().
std::vector<std::uint8_t> Wav(int frames, float value) {
    WavFile wav;
    wav.sampleRate = 22050;
    wav.channels = 1;
    wav.samples.assign(static_cast<std::size_t>(frames), value);
    return wav.Encode();
}

TEST(AudioClipLoader, LoadsEveryWavOfTheFolderIntoTheClipsOfTheirNames) {
    testing::TempDir dir;
    const std::string hit = Unique("hit"), music = Unique("music"), hidden = Unique("hidden");
    auto heldEarly = AudioClip::Named(hit);  // as scene data holds it before the sounds load
    Write(dir / (hit + ".wav"), Wav(2205, 0.5f));
    Write(dir / (music + ".wav"), Wav(22050, 0.25f));
    // Three entries that must not become clips: a name starting with a dot, another extension, and
    // a directory whose name ends in .wav.
    Write(dir / ("." + hidden + ".wav"), Wav(10, 0.1f));
    Write(dir / "notes.txt", {'x'});
    std::filesystem::create_directory(dir / "sub.wav");

    const std::vector<std::string> loaded = AudioClipLoader::LoadFolder(dir.Path());
    // Directory iteration has no set order, so comparing whole vectors also asks for the names in
    // sorted order, with "hit" before "music".
    EXPECT_EQ(loaded, (std::vector<std::string>{hit, music}));
    EXPECT_FLOAT_EQ(heldEarly->Length(), 0.1f);
    // 0.5 is stored as the 16-bit step 16384 and read back divided by 32768.
    EXPECT_FLOAT_EQ(heldEarly->Samples().front(), 16384 / 32768.0f);
    EXPECT_FLOAT_EQ(AudioClip::Find(music)->Length(), 1.0f);
    EXPECT_EQ(AudioClip::Find("." + hidden), nullptr);
    EXPECT_TRUE(AudioClipLoader::LoadFolder(dir / "missing").empty());
}

TEST(AudioClipLoader, ABadFileStopsLoadingWithItsNameAndLeavesItsClipAlone) {
    testing::TempDir dir;
    // The prefixes put the good file before the bad one in name order. The check that it stays
    // loaded relies on that.
    const std::string good = Unique("a_good"), bad = Unique("b_bad");
    auto before = AudioClip::Named(bad);
    before->SetSamples(22050, 1, std::vector<float>(100, 0.5f));
    Write(dir / (good + ".wav"), Wav(100, 0.5f));
    std::vector<std::uint8_t> truncated = Wav(100, 0.5f);
    // The whole file is 44 header bytes plus 200 sample bytes. Cutting it to 60 keeps the header
    // intact but leaves 16 bytes of samples, far less than it declares.
    truncated.resize(60);
    Write(dir / (bad + ".wav"), truncated);
    try {
        AudioClipLoader::LoadFolder(dir.Path());
        // This records a failure without throwing, so the catch below cannot swallow it.
        ADD_FAILURE() << "loaded";
    } catch (const AudioError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with((dir / (bad + ".wav")).string() + ": truncated"))
            << e.what();
    }
    EXPECT_TRUE(AudioClip::Find(good)->HasSamples()) << "files before the bad one stay loaded";
    // A half-done load would have left the 8 samples that fit in the cut file.
    EXPECT_EQ(before->Samples().size(), 100u);
}

}  // namespace
}  // namespace ck
