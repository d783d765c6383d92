// Draws a ParticleEffect: while the effect plays it emits small meshes (puffs, sparks, confetti) that
// fly, turn, grow or shrink and die after their lifetime.
//
// Sits beside the ParticleEffect it draws. Particles live in world space (an emitter that moves leaves
// its particles behind) as pooled child objects with a MeshRenderer each: one shared mesh and material
// with the colour in a property block, so every particle of every emitter sharing them is one instanced
// draw. Emission follows the effect's Emission (rate, lifetime, colour when `colors` is empty).
//
// The simulation runs every frame, headless too, and draws its random numbers from a generator of its
// own, seeded from the runtime's seed, the frame a playback starts and the emitter's position: the same
// run gives the same particles whether or not anything is drawn, and the game's generator is never
// touched. Stopping leaves the particles out to finish their lives; hiding the emitter clears them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/mesh.h"

namespace ck {

class Material;
class ParticleEffect;
class Transform;

class ParticleRenderer : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
        float spin = 0.0f;  // radians per second
        float age = 0.0f;
        float lifetime = 1.0f;
        glm::vec4 color{1.0f};
    };

    PrimitiveType shape = PrimitiveType::Sphere;
    // Shared by every particle; Material::Default() when empty.
    std::shared_ptr<Material> material;
    // One is picked per particle; empty: the effect's emission colour.
    std::vector<glm::vec4> colors;
    float startSize = 0.4f;  // diameter at birth
    float endSize = 0.8f;    // diameter at death
    float speed = 2.0f;      // launch speed, units per second (each particle 60..100% of it)
    float spread = 60.0f;    // degrees around straight up that launch directions fill
    float gravity = 0.0f;    // downward acceleration
    float drag = 1.0f;       // velocity lost per second, as a fraction
    float radius = 0.5f;     // birth places fill a disc of this radius around the emitter
    float spinSpeed = 6.0f;  // radians per second, at most
    int maxParticles = 256;  // what is alive at once; further births wait

    const std::vector<Particle>& Particles() const { return particles; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Random01();
    void Reseed(const ParticleEffect& effect);
    void Emit(const ParticleEffect& effect);
    void SyncPool();

    Ref<ParticleEffect> effect;
    std::vector<Particle> particles;
    std::vector<Ref<GameObject>> pool;  // one object per live particle slot, made as needed
    std::size_t shown = 0;              // pool objects possibly active: the first `shown`
    std::uint64_t state = 0;
    int seenPlayCount = 0;
    float emitDebt = 0.0f;
};

}  // namespace ck
