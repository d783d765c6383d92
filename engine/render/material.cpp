// Materials: keywords, the queue and the shared defaults.
#include "engine/render/material.h"

#include <algorithm>
#include <atomic>

namespace ck {
namespace {

// Gives each material a serial number, keeps its keywords sorted with a joined key beside them,
// and works out its render queue. SetKeyword changes the keyword list and rebuilds the key in one
// go, so the two stay in step. The three colour ids also let a property block check that it holds
// nothing but per-instance values.
std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)), serial(nextSerial++) {}

// Members are copied by hand so that serial can differ; a new member must be added here too.
Material::Material(const Material& other)
    : PropertySetters(other),
      shader(other.shader),
      name(other.name),
      keywords(other.keywords),
      keywordKey(other.keywordKey),
      blendOverride(other.blendOverride),
      renderQueue(other.renderQueue),
      serial(nextSerial++) {}

std::shared_ptr<Material> Material::Lit(glm::vec4 baseColor) {
    auto m = std::make_shared<Material>(Shader::Find("Lit"));
    m->SetColor(baseColor);
    return m;
}

std::shared_ptr<Material> Material::Unlit(glm::vec4 baseColor) {
    auto m = std::make_shared<Material>(Shader::Find("Unlit"));
    m->SetColor(baseColor);
    return m;
}

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Lit({0.8f, 0.8f, 0.8f, 1.0f});
        m->SetName("Default");
        return m;
    }();
    return material;
}

void Material::SetShader(std::shared_ptr<Shader> value) {
    shader = std::move(value);
}

void Material::EnableKeyword(std::string_view keyword) {
    SetKeyword(keyword, true);
}
void Material::DisableKeyword(std::string_view keyword) {
    SetKeyword(keyword, false);
}

// The binary search finds the sorted place, so the order of enabling does not matter: with A and C
// set, enabling B inserts it before C and gives the key "A B C".
void Material::SetKeyword(std::string_view keyword, bool enabled) {
    auto it = std::lower_bound(keywords.begin(), keywords.end(), keyword);
    bool present = it != keywords.end() && *it == keyword;
    if (enabled == present) return;
    if (enabled)
        keywords.insert(it, std::string(keyword));
    else
        keywords.erase(it);
    keywordKey.clear();
    for (const auto& k : keywords) {
        if (!keywordKey.empty()) keywordKey.push_back(' ');
        keywordKey += k;
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(keywords.begin(), keywords.end(), keyword);
}

// A negative renderQueue means unset. An explicit queue wins over the blend override, which wins
// over the shader's default.
int Material::GetRenderQueue() const {
    if (renderQueue >= 0) return renderQueue;
    if (blendOverride && *blendOverride != BlendMode::Off) return RenderQueue::Transparent;
    return shader ? shader->DefaultRenderQueue() : RenderQueue::Opaque;
}

int Material::BaseColorId() {
    static const int id = Shader::PropertyToID("_BaseColor");
    return id;
}
int Material::Color1Id() {
    static const int id = Shader::PropertyToID("_Color1");
    return id;
}
int Material::Color2Id() {
    static const int id = Shader::PropertyToID("_Color2");
    return id;
}

// An empty block passes, since no entry breaks the rule.
bool MaterialPropertyBlock::OnlyInstancedColors() const {
    for (const auto& [id, value] : sheet.Entries())
        if (id != Material::BaseColorId() && id != Material::Color1Id() && id != Material::Color2Id())
            return false;
    return true;
}

}  // namespace ck
