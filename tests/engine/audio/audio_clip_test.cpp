// AudioClip: samples and length, and the library that hands out one clip per name.
#include "engine/audio/audio_clip.h"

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
    EXPECT_EQ(AudioClip::Find("clip_test_lane_change"), nullptr);
    auto early = AudioClip::Named("clip_test_lane_change");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->Name(), "clip_test_lane_change");
    EXPECT_EQ(early->Length(), 0.0f) << "silent until loaded";
    EXPECT_EQ(AudioClip::Named("clip_test_lane_change"), early);
    EXPECT_EQ(AudioClip::Find("clip_test_lane_change"), early);

    AudioClip::Named("clip_test_lane_change")->SetSamples(22050, 1, std::vector<float>(22050, 0.25f));
    EXPECT_FLOAT_EQ(early->Length(), 1.0f) << "whoever held the clip hears the loaded samples";

    EXPECT_EQ(AudioClip::Named(""), nullptr) << "an empty name is no clip";
}

}  // namespace
}  // namespace ck
