// What every game's look is made of: child objects drawn as a primitive in a colour of their own on a
// shared material, the materials they share, and particle effects dressed from a look record.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/particle_effect.h"
#include "engine/anim/particle_renderer.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh.h"

namespace ck {

class Material;
class MeshRenderer;

namespace scenery {

// A white material the pieces tint through their property blocks; `translucent` ones blend by alpha.
std::shared_ptr<Material> SharedMaterial(const std::string& name, bool lit, bool translucent = false);

// Yaw about y after pitch about x after roll about z, in degrees: one convention for meshes and colliders.
glm::quat Turn(glm::vec3 euler);

// One primitive of a merged model: the primitive scaled to `size` (full extents; a capsule or cylinder
// of size (d, h, d) is h long along its axis), turned by `euler`, centred on `at`.
struct MeshPart {
    PrimitiveType type;
    glm::vec3 at;
    glm::vec3 size;
    int zone = 0;  // 0 takes "_Color1", 1 "_Color2" (with TONE_BY_UV)
    glm::vec3 euler{0.0f};
    float shade = 1.0f;  // the vertex colour's grey
};

// One mesh of the parts, for a lit material with TONE_BY_UV: a model of two painted zones is one
// renderer and one instance per copy.
std::shared_ptr<Mesh> MergeParts(const std::vector<MeshPart>& parts, const std::string& name);

// A child of `parent` on the parent's layer; placing it is the caller's.
GameObject& Child(GameObject& parent, const char* name);

// Draws `go` as `type` with `material` in `color`. The colour is a property block, so pieces of one
// primitive and material share one instanced draw whatever their colour.
MeshRenderer& Draw(GameObject& go, PrimitiveType type, const std::shared_ptr<Material>& material,
                   glm::vec4 color);

// Whether any colour of a particle look is see-through.
template <class Colors>
bool AnyTranslucent(const Colors& colors) {
    return std::any_of(colors.begin(), colors.end(), [](glm::vec4 c) { return c.w < 1.0f; });
}

// The effect's emission and its renderer from a look record (colors, rate, lifetime, size, endSize,
// speed, spread, gravity, radius: each game keeps its own record and defaults).
template <class Look>
ParticleRenderer& DressParticles(ParticleEffect& effect, const Look& look, PrimitiveType shape,
                                 std::shared_ptr<Material> material) {
    ParticleEffect::Emission emission = effect.GetEmission();
    emission.rate = look.rate;
    emission.lifetime = look.lifetime;
    if (!look.colors.empty()) emission.color = look.colors.front();
    effect.SetEmission(emission);
    auto& renderer = effect.GetGameObject().template AddComponent<ParticleRenderer>();
    renderer.shape = shape;
    renderer.material = std::move(material);
    renderer.colors = look.colors;
    renderer.startSize = look.size;
    renderer.endSize = look.endSize;
    renderer.speed = look.speed;
    renderer.spread = look.spread;
    renderer.gravity = look.gravity;
    renderer.radius = look.radius;
    return renderer;
}

}  // namespace scenery
}  // namespace ck
