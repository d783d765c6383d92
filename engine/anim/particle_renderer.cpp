// Emitting, moving and drawing particles.
#include "engine/anim/particle_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/particle_effect.h"
#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace ck {
namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // splitmix64's finaliser over the running hash.
    std::uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void ParticleRenderer::Awake() {
    // Looked up once; without an effect at this point LateUpdate returns early every frame.
    effect = GetComponent<ParticleEffect>();
}

float ParticleRenderer::Random01() {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result runs from 0 to just below 1 and never
    // reaches 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// The play count tells apart restarts within one frame, and the position tells apart emitters
// started together. Without a runtime the seed counts as 0.
void ParticleRenderer::Reseed(const ParticleEffect& e) {
    const Runtime* runtime = Runtime::Current();
    std::uint64_t h = runtime ? runtime->GetOptions().seed : 0;
    h = Mix(h, static_cast<std::uint64_t>(Time::FrameCount()));
    h = Mix(h, static_cast<std::uint64_t>(e.PlayCount()));
    const glm::vec3 p = GetTransform().Position();
    for (int i = 0; i < 3; ++i)
        h = Mix(h, std::bit_cast<std::uint32_t>(p[i]));
    state = h;
}

// Every draw advances the one generator state, so adding, removing or reordering a draw changes
// all particles that follow in the playback.
void ParticleRenderer::Emit(const ParticleEffect& e) {
    Particle p;
    const float angle = Random01() * glm::two_pi<float>();
    // The square root spreads births evenly over the disc: a draw of 0.25 gives half the radius,
    // and that inner circle holds a quarter of the area.
    const float distance = std::sqrt(Random01()) * radius;
    p.position = GetTransform().Position() + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * distance;
    // A direction inside the cone around +y: uniform over the cap's area.
    const float cosMax = std::cos(glm::radians(glm::clamp(spread, 0.0f, 180.0f)));
    // With spread 60, cosMax is 0.5, so a draw of 0.5 gives 0.75, about 41 degrees from straight
    // up.
    const float cosT = 1.0f - Random01() * (1.0f - cosMax);
    // Rounding could push the difference just below zero, and its root would be NaN.
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = Random01() * glm::two_pi<float>();
    const glm::vec3 direction(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
    p.velocity = direction * speed * (0.6f + 0.4f * Random01());
    glm::vec3 axis(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f);
    // Normalizing an axis of almost no length would give NaN or a meaningless direction.
    p.spinAxis = glm::length(axis) > 1e-4f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    p.spin = (Random01() * 2.0f - 1.0f) * spinSpeed;
    p.rotation = glm::angleAxis(Random01() * glm::two_pi<float>(), p.spinAxis);
    p.lifetime = e.GetEmission().lifetime * (0.75f + 0.5f * Random01());
    if (colors.empty()) {
        p.color = e.GetEmission().color;
    } else {
        // With three colours a draw of 0.7 gives 2.1 and picks index 2; the min keeps the index
        // inside the list.
        const auto pick = std::min(static_cast<std::size_t>(Random01() * static_cast<float>(colors.size())),
                                   colors.size() - 1);
        p.color = colors[pick];
    }
    particles.push_back(p);
}

// Order matters: the living move and the dead leave first, which frees room under maxParticles,
// and only then are new particles born, so they are first shown at age 0 in their birthplace.
void ParticleRenderer::LateUpdate() {
    const ParticleEffect* e = effect.Get();
    if (!e) return;
    const float dt = Time::DeltaTime();

    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // Clamped at 0 because a long frame with strong drag would otherwise turn the velocity
        // round.
        p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
        p.rotation = glm::angleAxis(p.spin * dt, p.spinAxis) * p.rotation;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (e->IsPlaying()) {
        // Comparing counts also catches a stop and restart between two updates, which IsPlaying()
        // alone would miss.
        if (e->PlayCount() != seenPlayCount) {
            seenPlayCount = e->PlayCount();
            Reseed(*e);
            emitDebt = 1.0f;  // the first particle comes with the start
        }
        // Fractions of a birth carry over: rate 10 and dt 0.05 add 0.5, one particle every second
        // frame.
        emitDebt += dt * std::max(e->GetEmission().rate, 0.0f);
        while (emitDebt >= 1.0f) {
            // Paid even when maxParticles blocks the birth, so no burst follows once there is
            // room.
            emitDebt -= 1.0f;
            if (static_cast<int>(particles.size()) < maxParticles) Emit(*e);
        }
    } else {
        emitDebt = 0.0f;
    }
    SyncPool();
}

// Slot i shows particle i. Deaths shift later particles to lower slots, so each used slot is
// written anew every frame. The pool only grows, and idle objects are kept inactive for reuse.
void ParticleRenderer::SyncPool() {
    static const int baseColor = Material::BaseColorId();
    while (pool.size() < particles.size()) {
        GameObject& go = GetScene().CreateGameObject("Particle", &GetTransform());
        go.SetLayer(GetGameObject().Layer());
        // Shape and material are read only here; changing them later does not reach objects
        // already in the pool.
        go.AddComponent<MeshRenderer>(shape, material ? material : Material::Default());
        pool.emplace_back(&go);
    }
    // Covers the slots used last time as well: going from 10 particles to 6 updates slots 0 to 5
    // and hides 6 to 9. It must be worked out before `shown` is overwritten.
    const std::size_t end = std::min(std::max(shown, particles.size()), pool.size());
    shown = particles.size();
    // The particles live in world space under this object: its rotation, undone, turns each one's back
    // into a local rotation (what Transform::SetRotation works out, once for all of them).
    const glm::quat unrotate = glm::inverse(GetTransform().Rotation());
    for (std::size_t i = 0; i < end; ++i) {
        GameObject* go = pool[i].Get();
        if (!go) continue;
        if (i >= particles.size()) {
            if (go->ActiveSelf()) go->SetActive(false);
            continue;
        }
        const Particle& p = particles[i];
        if (!go->ActiveSelf()) go->SetActive(true);
        const float k = glm::clamp(p.age / std::max(p.lifetime, 1e-3f), 0.0f, 1.0f);
        // Grow or shrink towards the end size, and pop out of existence over the last fifth.
        float size = glm::mix(startSize, endSize, k);
        // The factor is 1 at k = 0.8, a half at 0.9 and 0 at the end, so the size does not jump.
        if (k > 0.8f) size *= (1.0f - k) / 0.2f;
        Transform& t = go->GetTransform();
        t.SetPosition(p.position);
        // The shortcut holds only while the object is still a direct child of this transform.
        if (t.Parent() == &GetTransform())
            t.SetLocalRotation(unrotate * p.rotation);
        else
            t.SetRotation(p.rotation);
        t.SetLocalScale(glm::vec3(std::max(size, 0.0f)));
        // A slot's particle changes as older ones die: its colour is set again only when it differs.
        if (auto* r = go->GetComponent<MeshRenderer>();
            r && r->GetPropertyBlock().Properties().GetVector(baseColor, glm::vec4(-1.0f)) != p.color) {
            MaterialPropertyBlock block;
            block.SetColor(baseColor, p.color);
            r->SetPropertyBlock(block);
        }
    }
}

void ParticleRenderer::OnDisable() {
    particles.clear();
    emitDebt = 0.0f;
    // SyncPool looks for leftovers only below `shown`, so a reset to 0 requires hiding the whole
    // pool here.
    shown = 0;
    for (auto& ref : pool)
        if (GameObject* go = ref.Get()) go->SetActive(false);
}

void ParticleRenderer::OnDestroy() {
    // Drops only the references; the objects were created as children of this one.
    pool.clear();
}

}  // namespace ck
