// The runner's look put onto the scene's objects: figures for the runners, the track's floor, rails
// and walls, speed zones, the finish arch, the rocket, count badges, camera, light and effects.
//
// Everything it adds is drawing only: meshes on child objects without colliders, the pose, badge,
// particle and celebration components. Every piece draws with one of two shared materials (lit and
// unlit) and takes its colour from a property block, so pieces of one primitive share one instanced
// draw whatever their colour and however many there are. A runner's figure is one mesh of two painted
// zones (body and head) on a third material: one renderer and one instance per runner.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "game/runner/runner_settings.h"

namespace ck {

class GameObject;
class Material;
class ParticleEffect;

class RunnerScenery {
public:
    enum class Team { Crowd, Friendly, Enemy };

    explicit RunnerScenery(const RunnerSettings& settings);

    // A runner's figure (body, head, and eyes for the groups), posed from its Animator, under its
    // physics body so a thrown runner's figure flies with the body.
    void DressRunner(GameObject& body, Team team) const;
    // A gate's or an enemy group's pad on the ground, and its count label.
    void DressGroup(GameObject& pickup, GameObject& label, Team team) const;
    // The crowd's count, over the head.
    void DressCrowdCount(GameObject& label) const;
    // The tile's floor (two shades, so the track's pace shows), lane lines and rails.
    void DressTileFloor(GameObject& tile) const;
    void DressLaneWall(GameObject& wall) const;
    void DressSpeedZone(GameObject& zone) const;
    void DressFinishLine(GameObject& finish) const;
    void DressRocket(GameObject& rocket, GameObject& flyingPart) const;
    void DressSmoke(ParticleEffect& smoke) const;
    void DressSparkles(ParticleEffect& sparkles) const;
    // The camera, the sun, world values, the floor under the start and the ground far below.
    void DressWorld(GameObject& rig, GameObject& camera, GameObject& sun) const;

    const RunnerLook& Look() const { return settings.look; }

private:
    GameObject& Piece(GameObject& parent, const char* name, PrimitiveType type, glm::vec3 position,
                      glm::vec3 scale, glm::vec4 color, glm::vec3 euler = glm::vec3(0.0f),
                      bool unlit = false) const;
    void DressCount(GameObject& label, glm::vec4 badge) const;
    void DressParticles(ParticleEffect& effect, const RunnerParticleLook& look, PrimitiveType shape) const;
    void Floor(GameObject& parent, float zFrom, float zTo) const;

    RunnerSettings settings;
    std::shared_ptr<Material> lit;
    std::shared_ptr<Material> unlit;
    std::shared_ptr<Material> litSoft;  // alpha-blended, for particles with translucent colours
    std::shared_ptr<Material> unlitSoft;
    std::shared_ptr<Material> figureMaterial;  // lit, two zones (body and head) by uv
    std::shared_ptr<Mesh> figureMesh;
};

}  // namespace ck
