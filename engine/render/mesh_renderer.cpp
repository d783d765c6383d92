// Mesh renderers: materials, instances of them, and the registry the renderer walks.
#include "engine/render/mesh_renderer.h"

#include <cassert>

namespace ck {
namespace {

std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

}  // namespace

MeshRenderer::MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material)
    : mesh(Mesh::Primitive(primitive)) {
    if (material) SetSharedMaterial(std::move(material));
}

MeshRenderer::~MeshRenderer() {
    if (registryIndex != static_cast<std::size_t>(-1)) OnDisable();
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
    return materials.empty() || !materials.front() ? Material::Default() : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (materials.empty()) {
        materials.push_back(std::move(value));
        ownsMaterial.push_back(false);
    } else {
        materials.front() = std::move(value);
        ownsMaterial.front() = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    materials = std::move(value);
    ownsMaterial.assign(materials.size(), false);
}

Material& MeshRenderer::MaterialInstance(std::size_t index) {
    if (index >= materials.size()) {
        materials.resize(index + 1);
        ownsMaterial.resize(index + 1, false);
    }
    if (!ownsMaterial[index]) {
        const auto& source = materials[index] ? materials[index] : Material::Default();
        auto copy = std::make_shared<Material>(*source);
        copy->SetName(source->Name() + " (Instance)");
        materials[index] = std::move(copy);
        ownsMaterial[index] = true;
    }
    return *materials[index];
}

void MeshRenderer::OnEnable() {
    assert(registryIndex == static_cast<std::size_t>(-1));
    registryIndex = Registry().size();
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& r = Registry();
    assert(registryIndex < r.size() && r[registryIndex] == this);
    r[registryIndex] = r.back();
    r[registryIndex]->registryIndex = registryIndex;
    r.pop_back();
    registryIndex = static_cast<std::size_t>(-1);
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return Registry();
}

}  // namespace ck
