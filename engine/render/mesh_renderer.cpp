// Mesh renderers: materials, instances of them, and the registry the renderer walks.
#include "engine/render/mesh_renderer.h"

#include <cassert>

namespace ck {
namespace {

// Keeps two parallel lists, the enabled renderers and a draw record for each, with registryIndex
// as a renderer's place in both. OnEnable appends to the two and OnDisable removes from the two.
// The setters call Refresh to rewrite the record, because it holds raw pointers and copied colours
// that would otherwise go stale.
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

std::vector<MeshDrawRecord>& Records() {
    static std::vector<MeshDrawRecord> records;
    return records;
}

}  // namespace

MeshRenderer::MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material)
    : mesh(Mesh::Primitive(primitive)) {
    if (material) SetSharedMaterial(std::move(material));
}

// Disabling here keeps a destroyed renderer out of the lists; the index tells whether it is still
// in them.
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
    Refresh();
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    materials = std::move(value);
    ownsMaterial.assign(materials.size(), false);
    Refresh();
}

Material& MeshRenderer::MaterialInstance(std::size_t index) {
    if (index >= materials.size()) {
        // Slots added in between stay null: index 2 on a one-material renderer leaves slot 1
        // empty.
        materials.resize(index + 1);
        ownsMaterial.resize(index + 1, false);
    }
    if (!ownsMaterial[index]) {
        const auto& source = materials[index] ? materials[index] : Material::Default();
        auto copy = std::make_shared<Material>(*source);
        // source may refer to the slot itself, so its name must be read before the slot is
        // overwritten.
        copy->SetName(source->Name() + " (Instance)");
        materials[index] = std::move(copy);
        ownsMaterial[index] = true;
        Refresh();
    }
    return *materials[index];
}

void MeshRenderer::OnEnable() {
    assert(registryIndex == static_cast<std::size_t>(-1));
    registryIndex = Registry().size();
    Registry().push_back(this);
    Records().push_back(Record());
}

void MeshRenderer::OnDisable() {
    auto& r = Registry();
    assert(registryIndex < r.size() && r[registryIndex] == this);
    // Fills the gap with the last entry, so removal takes constant time but changes the order:
    // disabling A in [A, B, C] leaves [C, B]. The moved renderer must learn its new index. When
    // this one is itself the last, that line writes its own index, so the reset to -1 has to come
    // afterwards.
    r[registryIndex] = r.back();
    r[registryIndex]->registryIndex = registryIndex;
    r.pop_back();
    auto& records = Records();
    records[registryIndex] = records.back();
    records.pop_back();
    registryIndex = static_cast<std::size_t>(-1);
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return Registry();
}

const std::vector<MeshDrawRecord>& MeshRenderer::DrawRecords() {
    return Records();
}

MeshDrawRecord MeshRenderer::Record() const {
    MeshDrawRecord r{};
    r.renderer = this;
    r.object = &GetGameObject();
    r.mesh = mesh.get();
    r.material = materials.empty() ? nullptr : materials.front().get();
    r.materialCount = static_cast<std::uint32_t>(materials.size());
    r.solo = !propertyBlock.OnlyInstancedColors();
    const int baseColorId = Material::BaseColorId(), color1Id = Material::Color1Id(),
              color2Id = Material::Color2Id();
    // A block with "_BaseColor" and "_Color2" gives the mask 1 | 4 = 5; values that are not
    // vectors are passed over.
    for (const auto& [id, value] : propertyBlock.Properties().Entries()) {
        const auto* color = std::get_if<glm::vec4>(&value);
        if (!color) continue;
        if (id == baseColorId) {
            r.baseColor = *color;
            r.colorMask |= 1;
        } else if (id == color1Id) {
            r.color1 = *color;
            r.colorMask |= 2;
        } else if (id == color2Id) {
            r.color2 = *color;
            r.colorMask |= 4;
        }
    }
    return r;
}

void MeshRenderer::Refresh() {
    if (registryIndex != static_cast<std::size_t>(-1)) Records()[registryIndex] = Record();
}

}  // namespace ck
