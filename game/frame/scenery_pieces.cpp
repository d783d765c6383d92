// The pieces every game's look is made of.
#include "game/frame/scenery_pieces.h"

#include "engine/core/core.h"
#include "engine/render/render.h"

namespace ck::scenery {

// Supplies the building blocks of a game's look: shared white materials, a turn convention, the
// merging of primitives into one mesh, and child objects drawn as coloured primitives. Draw sets
// the base colour per renderer in a property block, so one material serves many colours.
std::shared_ptr<Material> SharedMaterial(const std::string& name, bool lit, bool translucent) {
    auto material = lit ? Material::Lit(glm::vec4(1.0f)) : Material::Unlit(glm::vec4(1.0f));
    material->SetName(name);
    if (translucent) material->SetBlendOverride(BlendMode::Alpha);
    return material;
}

// The rightmost factor acts on a vector first. Turn({0, 90, 0}) takes +z to +x.
glm::quat Turn(glm::vec3 euler) {
    const glm::vec3 r = glm::radians(euler);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

std::shared_ptr<Mesh> MergeParts(const std::vector<MeshPart>& parts, const std::string& name) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const MeshPart& part : parts) {
        const Mesh& m = *Mesh::Primitive(part.type);
        glm::vec3 scale = part.size;
        // Size is a full height, so y is halved for these two: a cylinder of size (1, 3, 1) gets a
        // y scale of 1.5, and 2 * 1.5 = 3.
        if (part.type == PrimitiveType::Capsule || part.type == PrimitiveType::Cylinder)
            scale.y *= 0.5f;  // they are 2 tall
        const glm::quat q = Turn(part.euler);
        // Taken before this part's vertices are added: after a part of 24 vertices, the next
        // part's index 0 becomes 24.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (Vertex v : m.Vertices()) {
            v.position = part.at + q * (v.position * scale);
            // Normals are divided by the scale to stay perpendicular to the surface under uneven
            // sizes, so no component of a size may be zero.
            v.normal = glm::normalize(q * (v.normal / scale));
            // The primitive's own uv is dropped; u carries only the zone.
            v.uv = glm::vec2(part.zone == 1 ? 1.0f : 0.0f, 0.0f);
            v.color = glm::vec4(glm::vec3(part.shade), 1.0f);
            vertices.push_back(v);
        }
        for (std::uint32_t i : m.Indices())
            indices.push_back(base + i);
    }
    auto mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    mesh->SetName(name);
    return mesh;
}

GameObject& Child(GameObject& parent, const char* name) {
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    go.SetLayer(parent.Layer());
    return go;
}

MeshRenderer& Draw(GameObject& go, PrimitiveType type, const std::shared_ptr<Material>& material,
                   glm::vec4 color) {
    auto& renderer = go.AddComponent<MeshRenderer>(type, material);
    MaterialPropertyBlock block;
    block.SetColor(Material::BaseColorId(), color);
    renderer.SetPropertyBlock(block);
    return renderer;
}

}  // namespace ck::scenery
