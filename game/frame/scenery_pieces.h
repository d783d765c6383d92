// What every game's look is made of: child objects drawn as a primitive in a colour of their own on a
// shared material, the materials they share, and particle effects dressed from a look record.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <glm/glm.hpp>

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
