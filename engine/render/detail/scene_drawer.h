// Draws one camera's view of its scene: culls and batches mesh renderers into instanced draws, then
// draws world-space text.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/detail/gl_device.h"

namespace ck {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class Transform;
}  // namespace ck

namespace ck::render_detail {

class SceneDrawer {
public:
    explicit SceneDrawer(Device& device) : device(device) {}

    // Into `target`, or the window (of `windowSize`) when it is null.
    void DrawCamera(Camera& camera, const RenderTexture* target, glm::ivec2 windowSize);

private:
    struct Batch {
        const Mesh* mesh;
        std::uint32_t subMesh;
        const Material* material;
        const MeshRenderer* solo;  // drawn alone: its block sets more than the instanced colours
        int queue;
        float distance;  // transparent: the farthest instance, for back-to-front order
        std::size_t firstInstance;
        std::vector<InstanceData> instances;
        std::vector<float> distances;
    };
    struct Key {
        std::uint64_t mesh, material;
        std::uint32_t subMesh;
        const MeshRenderer* solo;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    void SetupBuiltins(const Camera& camera, glm::ivec2 targetSize);
    // The transform's world matrix; its ancestors' come from a cache that lives for one Collect,
    // so renderers of one figure (and everything under one crowd) share the walk up.
    glm::mat4 WorldMatrix(const Transform& transform);
    void Collect(const Camera& camera);
    void DrawBatch(const Batch& batch);
    void DrawText(const Camera& camera);

    Device& device;
    std::unordered_map<Key, std::size_t, KeyHash> batchIndex;
    std::vector<Batch> batches;
    std::size_t batchCount = 0;
    std::vector<const Batch*> order;
    std::vector<InstanceData> staging;
    std::vector<Vertex> textVertices;
    struct CachedMatrix {
        const Transform* transform = nullptr;
        std::uint64_t pass = 0;
        glm::mat4 matrix{1.0f};
    };
    std::vector<CachedMatrix> parentMatrices = std::vector<CachedMatrix>(1024);
    std::uint64_t pass = 0;
};

}  // namespace ck::render_detail
