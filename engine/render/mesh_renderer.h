// Draws a mesh with materials at its object's transform.
//
// Renderers that share mesh and material are drawn as one instanced draw per material pass. A property
// block setting only "_BaseColor", "_Color1" and "_Color2" keeps a renderer in that batch (the colours
// travel per instance); any other value in its block draws it on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace ck {

class GameObject;
class MeshRenderer;

// What the renderer reads of one enabled renderer each frame, kept in one contiguous array beside the
// registry so the per-frame walk does not chase each renderer, its materials and its block.
struct MeshDrawRecord {
    const MeshRenderer* renderer;
    const GameObject* object;
    const Mesh* mesh;
    const Material* material;  // the first slot's (null: the default); more slots are read from the renderer
    std::uint32_t materialCount;
    bool solo;  // its block sets more than the instanced colours: drawn on its own
    // The block's colours, each used when its bit (base, 1, 2) is set.
    std::uint8_t colorMask;
    glm::vec4 baseColor, color1, color2;
};

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material = nullptr);
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) {
        mesh = std::move(value);
        Refresh();
    }
    void SetPrimitive(PrimitiveType type) { SetMesh(Mesh::Primitive(type)); }

    // The first material; Material::Default() when none is set.
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);
    // This renderer's own copy of material `index` (made on first use, replacing the shared one in its
    // slot): changes to it reach this renderer only, and it no longer batches with the others.
    Material& MaterialInstance(std::size_t index = 0);

    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        propertyBlock = block;
        Refresh();
    }
    const MaterialPropertyBlock& GetPropertyBlock() const { return propertyBlock; }
    bool HasPropertyBlock() const { return !propertyBlock.IsEmpty(); }
    void ClearPropertyBlock() {
        propertyBlock.Clear();
        Refresh();
    }

    // Enabled renderers on active objects, in no particular order (what the renderer walks).
    static const std::vector<MeshRenderer*>& Enabled();
    // Their draw records, in the same order.
    static const std::vector<MeshDrawRecord>& DrawRecords();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Rewrites this renderer's draw record after a change, while it is enabled.
    void Refresh();
    MeshDrawRecord Record() const;

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<bool> ownsMaterial;
    MaterialPropertyBlock propertyBlock;
    std::size_t registryIndex = static_cast<std::size_t>(-1);
};

}  // namespace ck
