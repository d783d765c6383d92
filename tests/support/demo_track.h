// A plain stretch of track for pictures and drawing benchmarks that do not need the game: a camera
// tagged "MainCamera" behind and above the start, a sun, and nine tiles with walls, drawn by one
// material each. Piece adds one primitive.
#pragma once

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/render.h"

namespace ck::testing {

inline GameObject& Piece(Scene& scene, const std::string& name, PrimitiveType type, glm::vec3 position,
                         glm::vec3 scale, std::shared_ptr<Material> material) {
    auto& o = scene.CreateGameObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(type, std::move(material));
    return o;
}

inline void AddDemoTrack(Scene& scene) {
    auto& cam = scene.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 9, -11});
    cam.GetTransform().SetEulerAngles({35, 0, 0});
    auto& camera = cam.AddComponent<Camera>();
    camera.SetBackgroundColor({0.55f, 0.80f, 0.98f, 1});
    camera.SetFieldOfView(55);
    auto& sun = scene.CreateGameObject("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().SetIntensity(0.8f);

    auto track = Material::Lit({0.96f, 0.78f, 0.45f, 1});
    auto wall = Material::Lit({0.95f, 0.42f, 0.55f, 1});
    for (int tile = -1; tile < 8; ++tile) {
        const float z = static_cast<float>(tile) * 10.0f + 5;
        Piece(scene, "Tile", PrimitiveType::Box, {0, -0.25f, z}, {10.5f, 0.5f, 9.8f}, track);
        Piece(scene, "WallL", PrimitiveType::Box, {-5.5f, 0.25f, z}, {0.5f, 1.0f, 9.8f}, wall);
        Piece(scene, "WallR", PrimitiveType::Box, {5.5f, 0.25f, z}, {0.5f, 1.0f, 9.8f}, wall);
    }
}

}  // namespace ck::testing
