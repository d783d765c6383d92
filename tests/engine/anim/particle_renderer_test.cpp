// Particles of a playing effect: born at the effect's rate, gone after their lifetime, the same in every
// run of the same seed, and drawn from a generator of their own.
#include "engine/anim/particle_renderer.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/anim/particle_effect.h"
#include "engine/core/core.h"
#include "engine/render/mesh_renderer.h"

namespace ck {
namespace {

// One emitter in a scene of its own, stepped at 1/60 s.
struct Emitter {
    explicit Emitter(std::uint64_t seed, float rate = 30.0f, float lifetime = 0.5f)
        : runtime(Runtime::Options{.seed = seed}) {
        runtime.RegisterScene(0, "Particles", [this, rate, lifetime](Scene& scene) {
            GameObject& go = scene.CreateGameObject("Effect");
            go.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
            effect = &go.AddComponent<ParticleEffect>();
            effect->SetEmission({glm::vec4(1.0f), rate, lifetime});
            renderer = &go.AddComponent<ParticleRenderer>();
        });
        runtime.LoadScene(0);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step();
    }
    // Shown pieces: the pool's objects that are active.
    int DrawnParticles() const {
        return static_cast<int>(effect->GetGameObject().GetComponentsInChildren<MeshRenderer>().size());
    }

    Runtime runtime;
    ParticleEffect* effect = nullptr;
    ParticleRenderer* renderer = nullptr;
};

TEST(ParticleRendererTest, EmitsWhilePlayingAndLetsParticlesDieAfterTheirLifetime) {
    Emitter e(1, 30.0f, 0.5f);
    e.Step(10);
    EXPECT_TRUE(e.renderer->Particles().empty()) << "nothing before Play";

    e.effect->Play();
    e.Step(60);  // a second at 30 a second, each living 0.375 .. 0.625 s
    const auto alive = e.renderer->Particles().size();
    EXPECT_GE(alive, 10u);
    EXPECT_LE(alive, 20u);
    EXPECT_EQ(e.DrawnParticles(), static_cast<int>(alive)) << "one drawn piece per live particle";
    for (const auto& p : e.renderer->Particles())
        EXPECT_LT(p.age, p.lifetime);

    e.effect->Stop();
    e.Step(1);
    EXPECT_FALSE(e.renderer->Particles().empty()) << "stopping leaves the particles out";
    e.Step(40);
    EXPECT_TRUE(e.renderer->Particles().empty());
    EXPECT_EQ(e.DrawnParticles(), 0);

    e.effect->Play();
    e.Step(20);
    ASSERT_FALSE(e.renderer->Particles().empty());
    e.effect->GetGameObject().SetActive(false);
    e.effect->GetGameObject().SetActive(true);
    EXPECT_TRUE(e.renderer->Particles().empty()) << "hiding the emitter clears it";
}

TEST(ParticleRendererTest, SameSeedSameParticlesAndTheGamesGeneratorIsLeftAlone) {
    auto run = [](std::uint64_t seed, Random::State& gameState) {
        Emitter e(seed);
        e.effect->Play();
        e.Step(45);
        gameState = Random::GetState();
        return e.renderer->Particles();
    };
    Random::State afterA{}, afterB{}, afterC{};
    const auto a = run(5, afterA), b = run(5, afterB), c = run(6, afterC);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].color, b[i].color);
    }
    EXPECT_NE(a.front().velocity, c.front().velocity) << "another seed, other particles";

    // The game's generator reads as if no particle had been made.
    Runtime plain(Runtime::Options{.seed = 5});
    const Random::State fresh = Random::GetState();
    EXPECT_EQ(std::memcmp(&afterA, &fresh, sizeof fresh), 0);
}

}  // namespace
}  // namespace ck
