// Building the particles and their flights.
#include "game/ui/ui_particle_jump_animation.h"

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/core/events.h"

namespace ck {
namespace {

// Where an element's pivot is on screen now, not where the last layout left it.
glm::vec3 PivotPosition(const RectTransform& element) {
    // Runs the pending layout before the position is read. An element with no root canvas has no
    // layout to bring up to date, so its transform is read as it stands.
    if (const Canvas* canvas = element.RootCanvas()) canvas->UpdateLayout();
    return element.GetTransform().Position();
}

}  // namespace

void UIParticleJumpAnimation::Awake() {
    particles.clear();
    // Without a template the list stays empty, and Play() then has nothing to move.
    if (!particleTemplate) {
        Log("ui")->warn("UIParticleJumpAnimation on '{}' has no particle template", GetGameObject().Name());
        return;
    }
    for (int i = 0; i < particleCount; ++i) {
        GameObject& particle = particleTemplate.Instantiate(GetScene(), &GetTransform());
        // Scale 0 keeps a particle out of sight until Play() gives it scale 1 at its own start.
        particle.GetTransform().SetLocalScale(glm::vec3(0.0f));
        particles.emplace_back(particle);
    }
}

void UIParticleJumpAnimation::Play() {
    // The old sequence is killed before the ends are checked, so a call that lacks a source or
    // destination still cuts off the running flight.
    sequence.Kill();
    sequence = Tweens::NewSequence();
    sequence.SetTarget(*this);
    const RectTransform* from = source.Get();
    const RectTransform* to = destination.Get();
    if (!from || !to) {
        Log("ui")->warn("UIParticleJumpAnimation on '{}' needs a source and a destination",
                        GetGameObject().Name());
        return;
    }
    const glm::vec3 start = PivotPosition(*from);
    const glm::vec3 end = PivotPosition(*to);
    const glm::vec3 middle = (start + end) * 0.5f;
    const glm::vec3 along = end - start;
    // The path turned a quarter in the xy plane, with the same length there. A flight along (100,
    // 0) gives (0, 100), so at a jumpMultiplier of 0.25 the waypoint lies at most 25 to either
    // side of the middle.
    const glm::vec3 across(-along.y, along.x, 0.0f);

    for (std::size_t i = 0; i < particles.size(); ++i) {
        GameObject* particle = particles[i].Get();
        if (!particle) continue;
        Transform& transform = particle->GetTransform();
        // With interval 0.1 and duration 0.5, particle 2 starts at 0.2 s, is largest at 0.45 s and
        // lands at 0.7 s.
        const float at = static_cast<float>(i) * interval;
        transform.SetPosition(start);
        glm::vec3 waypoint = middle + across * jumpMultiplier * Random::Range(-1.0f, 1.0f);
        waypoint.z = 0.0f;

        const Ref<GameObject> ref(particle);
        // The callback holds a Ref and looks the particle up when it runs, so one that is gone by
        // then is skipped.
        sequence.InsertCallback(at, [ref] {
            if (GameObject* p = ref.Get()) p->GetTransform().SetLocalScale(glm::vec3(1.0f));
        });
        sequence.Insert(at, Tweens::Scale(transform, rescale, duration * 0.5f).SetEase(Ease::OutQuad));
        sequence.Insert(at, Tweens::Path(transform, {start, waypoint, end}, duration).SetEase(Ease::OutQuad));
        sequence.Insert(at + duration * 0.5f,
                        Tweens::Scale(transform, 1.0f, duration * 0.5f).SetEase(Ease::OutQuad));
        // The sequence dies with this component, so `this` is alive whenever the callback runs.
        sequence.InsertCallback(at + duration, [this, ref] {
            if (GameObject* p = ref.Get()) p->GetTransform().SetLocalScale(glm::vec3(0.0f));
            if (vibrationsEnabled) VibrationRequested::Raise(VibrationType::LightImpact);
        });
    }
}

}  // namespace ck
