// Draws one camera's view of its scene: culls and batches mesh renderers into instanced draws, then
// draws world-space text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/detail/gl_device.h"
#include "engine/render/font.h"

namespace ck {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class TextMesh;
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
        // The instanced colours as the material and the global values give them; a renderer's block
        // overrides them per instance.
        glm::vec4 baseColor, color1, color2;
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
    // The batch for a key, made when it is new; renderers of one figure alternate between a few
    // batches, so the last ones found are tried before the index.
    Batch& BatchFor(const Key& key, const Mesh* mesh, const Material* material);
    // The transform's world matrix; its ancestors' come from a cache that lives for one Collect,
    // so renderers of one figure (and everything under one crowd) share the walk up.
    glm::mat4 WorldMatrix(const Transform& transform);
    void Collect(const Camera& camera);
    void DrawBatch(const Batch& batch);
    void DrawText(const Camera& camera);

    Device& device;
    std::unordered_map<Key, std::size_t, KeyHash> batchIndex;
    struct RecentBatch {
        Key key{};
        std::size_t index = 0;
    };
    std::array<RecentBatch, 4> recentBatches{};
    std::size_t recentCount = 0, recentNext = 0;
    std::vector<Batch> batches;
    std::size_t batchCount = 0;
    std::vector<const Batch*> order;
    std::vector<InstanceData> staging;
    std::vector<Vertex> textVertices;
    // Each text's glyphs as last laid out, kept while its words, alignment and font stay the same.
    struct LaidOutText {
        std::string text;
        int align = 0;
        std::weak_ptr<Font> font;  // weak: a later font may take a freed one's address
        TextLayout layout;
        std::uint64_t pass = 0;
    };
    std::unordered_map<const TextMesh*, LaidOutText> textLayouts;
    std::vector<std::size_t> sortIndices;
    std::vector<InstanceData> sorted;
    struct CachedMatrix {
        const Transform* transform = nullptr;
        std::uint64_t pass = 0;
        glm::mat4 matrix{1.0f};
    };
    std::vector<CachedMatrix> parentMatrices = std::vector<CachedMatrix>(1024);
    std::uint64_t pass = 0;
};

}  // namespace ck::render_detail
