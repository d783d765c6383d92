// The look of the box game: item meshes with two painted zones and colliders that follow their shape,
// the table, the cardboard box with its chest and safe, gold bars, emoji faces and the particles. None
// of it changes how the game plays except the item colliders, which are what the look shows.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "game/boxpack/box_settings.h"

namespace ck {

class GameObject;
class Material;
class ParticleEffect;

class BoxScenery {
public:
    explicit BoxScenery(const BoxSettings& settings);

    // The model (one renderer, zone 1 takes "_Color1", zone 2 "_Color2"), the colliders on children
    // of `root` on `layer`, and the inactive gold bar with its own collider. Returns the gold bar; its
    // first child is the gold mesh.
    GameObject& DressItem(GameObject& root, ItemKind kind, int layer) const;
    // The table top and its walls, solid, on `layer`.
    void BuildTable(GameObject& root, int layer) const;
    // The open box shell (solid, on `layer`) and its three looks under `root`: children "Cardboard",
    // "Chest" and "Safe", the last two inactive.
    void BuildBox(GameObject& root, int layer) const;
    // One face of a mood: 0 neutral, 1 good, 2 bad; `variant` picks one of its faces.
    GameObject& EmojiFace(GameObject& parent, int mood, int variant) const;
    void DressParticles(ParticleEffect& effect, const BoxParticleLook& look, PrimitiveType shape) const;
    // A glow under the box while bonus mode runs.
    void DressHighlight(GameObject& highlight) const;
    // Floor, light and ambient around the table.
    void BuildWorld(GameObject& root) const;

    const std::shared_ptr<Mesh>& ItemMesh(ItemKind kind) const;
    const std::shared_ptr<Material>& ItemMaterial() const { return itemMaterial; }

private:
    GameObject& Piece(GameObject& parent, const char* name, PrimitiveType type, glm::vec3 position,
                      glm::vec3 scale, glm::vec4 color, glm::vec3 euler = glm::vec3(0.0f),
                      bool glowing = false, bool soft = false) const;
    const BoxSettings& settings;
    std::shared_ptr<Material> lit, unlit, unlitSoft, itemMaterial;
    std::vector<std::shared_ptr<Mesh>> itemMeshes;
    std::shared_ptr<Mesh> goldMesh;
};

}  // namespace ck
