// The pieces every game's look is made of.
#include "game/frame/scenery_pieces.h"

#include "engine/core/core.h"
#include "engine/render/render.h"

namespace ck::scenery {

std::shared_ptr<Material> SharedMaterial(const std::string& name, bool lit, bool translucent) {
    auto material = lit ? Material::Lit(glm::vec4(1.0f)) : Material::Unlit(glm::vec4(1.0f));
    material->SetName(name);
    if (translucent) material->SetBlendOverride(BlendMode::Alpha);
    return material;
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
