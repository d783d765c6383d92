// ParticleEffect: playing, stopping, counting starts and following its object's visibility.
#include "engine/anim/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace ck {
namespace {

// The object and the effect belong to the runtime's scene; the fixture only borrows them, and they
// are made anew for every test.
class ParticleEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.RegisterScene(0, "empty", [](Scene&) {});
        runtime.LoadScene(0);
        object = &runtime.ActiveScene().CreateGameObject("smoke");
        effect = &object->AddComponent<ParticleEffect>();
    }
    Runtime runtime;
    GameObject* object = nullptr;
    ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, PlayCountsStartsNotCalls) {
    effect->Play();
    // A call while playing is ignored, so the count stays at 1 until a Stop() lets the next Play()
    // count as a new start.
    effect->Play();  // already playing
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->PlayCount(), 1);
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    effect->Play();
    EXPECT_EQ(effect->PlayCount(), 2);
}

TEST_F(ParticleEffectTest, PlayTimeRunsWhilePlayingAndRestartsWithTheNextPlay) {
    effect->Play();
    runtime.Run(30);
    EXPECT_NEAR(effect->PlayTime(), 0.5f, 1e-4f);
    effect->Stop();
    EXPECT_EQ(effect->PlayTime(), 0.0f);
    // Frames spent stopped must not count: the six frames after the next Play() give 0.1 s, not
    // 0.6 s.
    runtime.Run(30);
    effect->Play();
    runtime.Run(6);
    EXPECT_NEAR(effect->PlayTime(), 0.1f, 1e-4f);
}

TEST_F(ParticleEffectTest, HiddenEffectDoesNotPlayAndHidingStopsIt) {
    effect->Play();
    object->SetActive(false);
    EXPECT_FALSE(effect->IsPlaying());
    // Playing on a hidden object is dropped, neither counted nor remembered for later, which is
    // why the count is still 1 at the end.
    effect->Play();
    EXPECT_FALSE(effect->IsPlaying());
    object->SetActive(true);
    EXPECT_FALSE(effect->IsPlaying()) << "without PlayOnEnable showing it does not start it";
    EXPECT_EQ(effect->PlayCount(), 1);
}

TEST_F(ParticleEffectTest, PlayOnEnablePlaysEachTimeItIsShown) {
    // Setting the flag on an object already shown starts nothing by itself: the two showings below
    // account for both counted starts.
    effect->SetPlayOnEnable(true);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(effect->PlayCount(), 2);

    // Created on a hidden object: it waits for the object to be shown.
    auto& hidden = runtime.ActiveScene().CreateGameObject("sparkles");
    // The object is hidden before the component is added, so the effect's first showing comes only
    // with the later SetActive(true).
    hidden.SetActive(false);
    auto& sparkles = hidden.AddComponent<ParticleEffect>();
    sparkles.SetPlayOnEnable(true);
    EXPECT_FALSE(sparkles.IsPlaying());
    hidden.SetActive(true);
    EXPECT_TRUE(sparkles.IsPlaying());
}

}  // namespace
}  // namespace ck
