// AudioClip: samples and length, and the library that hands out one clip per name.
#include "engine/audio/audio_clip.h"

#include <string>

#include <gtest/gtest.h>

namespace ck {
namespace {

TEST(AudioClip, LengthFollowsTheSamples) {
    AudioClip stereo("hit", 48000, 2, std::vector<float>(2 * 24000, 0.0f));
    EXPECT_FLOAT_EQ(stereo.Length(), 0.5f);
    EXPECT_TRUE(stereo.HasSamples());
    AudioClip headless("music", 10.0f);
    EXPECT_FLOAT_EQ(headless.Length(), 10.0f);
    EXPECT_FALSE(headless.HasSamples());
}

TEST(AudioClip, NamedHandsOutOneClipPerNameThatLoadingFillsInPlace) {
    // The library lives as long as the process: a fresh name for every run of this test.
    static int run = 0;
    const std::string name = "clip_test_lane_change_" + std::to_string(++run);
    EXPECT_EQ(AudioClip::Find(name), nullptr);
    auto early = AudioClip::Named(name);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->Name(), name);
    EXPECT_EQ(early->Length(), 0.0f) << "silent until loaded";
    EXPECT_EQ(AudioClip::Named(name), early);
    EXPECT_EQ(AudioClip::Find(name), early);

    AudioClip::Named(name)->SetSamples(22050, 1, std::vector<float>(22050, 0.25f));
    EXPECT_FLOAT_EQ(early->Length(), 1.0f) << "whoever held the clip hears the loaded samples";

    EXPECT_EQ(AudioClip::Named(""), nullptr) << "an empty name is no clip";
}

}  // namespace
}  // namespace ck
