// UIParticleJumpAnimation: particles leave one interval apart, land a duration later (with a haptic
// each when asked), and a second Play restarts every particle from the source.
#include "game/ui/ui_particle_jump_animation.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/core/events.h"
#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

// Runs a particle jump between two boxes on a canvas and checks it by counting frames. The
// constructor wires the component to its template, source and destination, and Play notes the
// current frame before starting the jump. The vibration listener then turns each haptic into a
// frame count since that Play, so the tests compare the landings with exact numbers, and check
// positions and scales between steps.
class ParticleJumpTest : public testing::UiTest {
protected:
    ParticleJumpTest() {
        Tweens::Install(runtime);
        RectTransform& canvas = MakeCanvas();
        source = &Box(canvas, "Coin", {-300, -600}, {80, 80});
        destination = &Box(canvas, "Counter", {300, 800}, {80, 80});
        RectTransform& holder = Box(canvas, "CoinJump", {0, 0}, {10, 10});
        // The component gets its template and both ends before EndAssembly.
        S().BeginAssembly();
        jump = &holder.GetGameObject().AddComponent<UIParticleJumpAnimation>();
        jump->particleTemplate = Prefab("CoinParticle", [](GameObject& root) {
            root.AddComponent<RectTransform>();
            root.AddComponent<UiImage>();
        });
        jump->source = source;
        jump->destination = destination;
        S().EndAssembly();
        subscriptions += VibrationRequested::AddListener(this, [this](const VibrationRequested& e) {
            EXPECT_EQ(e.VibrationType, VibrationType::LightImpact);
            landings.push_back(Time::FrameCount() - playFrame);
        });
        // One frame passes before a test body runs; the first test then expects all five particles
        // to exist before any Play.
        Frames(1);
    }
    ~ParticleJumpTest() override {
        // The listener captures this, so it is released before the fixture goes.
        subscriptions.Release();
        Tweens::KillAll();
    }

    void Play() {
        playFrame = Time::FrameCount();
        jump->Play();
    }
    Transform& Particle(int i) { return jump->Particles().at(static_cast<std::size_t>(i))->GetTransform(); }
    static void ExpectAt(const Transform& t, glm::vec2 pixels) {
        EXPECT_NEAR(t.Position().x, pixels.x, 1e-2f);
        EXPECT_NEAR(t.Position().y, pixels.y, 1e-2f);
    }

    RectTransform* source;
    RectTransform* destination;
    UIParticleJumpAnimation* jump;
    std::vector<std::int64_t> landings;  // frames after Play
    std::int64_t playFrame = 0;
    Subscriptions subscriptions;
};

// Five particles 0.1 s apart, 0.5 s each: landings at 0.5, 0.6, ... 0.9 s (frames of 1/60 s).
TEST_F(ParticleJumpTest, ParticlesLandOneIntervalApartAndVanish) {
    ASSERT_EQ(jump->Particles().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Particle(i).LocalScale(), glm::vec3(0.0f));
    jump->vibrationsEnabled = true;
    Play();
    for (int i = 0; i < 5; ++i)
        ExpectAt(Particle(i), Px({-300, -600}));

    Frames(15);  // 0.25 s: particle 0 half-way, grown to `rescale`; particle 4 not yet off
    EXPECT_NEAR(Particle(0).LocalScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(Particle(4).LocalScale(), glm::vec3(0.0f));
    ExpectAt(Particle(4), Px({-300, -600}));
    Frames(15);  // 0.5 s: particle 0 has landed and gone
    ExpectAt(Particle(0), Px({300, 800}));
    EXPECT_EQ(Particle(0).LocalScale(), glm::vec3(0.0f));
    // Particle 1 left at frame 6, so it is 24 frames into its 30 and still visible.
    EXPECT_GT(Particle(1).LocalScale().x, 1.0f);
    Frames(30);
    // Particle i lands at frame 30 + 6 * i; the 60 frames run so far leave six spare after the
    // last landing at 54.
    EXPECT_EQ(landings, (std::vector<std::int64_t>{30, 36, 42, 48, 54}));
    for (int i = 0; i < 5; ++i) {
        ExpectAt(Particle(i), Px({300, 800}));
        EXPECT_EQ(Particle(i).LocalScale(), glm::vec3(0.0f));
    }
}

TEST_F(ParticleJumpTest, PlayAgainRestartsEveryParticleFromTheSource) {
    jump->vibrationsEnabled = true;
    Play();
    // At frame 20 particles 0 to 3 are in flight (they left at 0, 6, 12 and 18) and particle 4 is
    // still waiting for frame 24, so the restart meets both states.
    Frames(20);
    Play();
    for (int i = 0; i < 5; ++i)
        ExpectAt(Particle(i), Px({-300, -600}));
    Frames(60);
    // A landing left over from the first Play would show up as an extra entry, the earliest at 30
    // - 20 = 10.
    EXPECT_EQ(landings, (std::vector<std::int64_t>{30, 36, 42, 48, 54}));
}

TEST_F(ParticleJumpTest, NoHapticsUnlessEnabled) {
    Play();
    Frames(60);
    EXPECT_TRUE(landings.empty());
    // The last particle's arrival shows that the jump ran, so the empty list is not just an
    // animation that never started.
    ExpectAt(Particle(4), Px({300, 800}));
}

}  // namespace
}  // namespace ck
