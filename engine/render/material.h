// Materials (a shader, its keywords and property values) and per-renderer property blocks.
//
// Materials are shared: every renderer holding the same std::shared_ptr<Material> draws with the same
// values, and renderers with the same mesh and material are drawn together as one instanced draw. A
// property block overrides values for one renderer only; a block that sets nothing but "_BaseColor",
// "_Color1" and "_Color2" keeps the renderer in its batch (those three travel per instance).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/property_sheet.h"
#include "engine/render/shader.h"

namespace ck {

class Texture;

// Setters and getters by name or by id (Shader::PropertyToID) shared by materials and blocks. A getter
// of a property that was never set returns zero (a null texture).
class PropertySetters {
public:
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { Change().Set(id, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetColor(std::string_view name, glm::vec4 value) { SetVector(name, value); }
    void SetColor(int id, glm::vec4 value) { SetVector(id, value); }
    void SetVector(std::string_view name, glm::vec4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int id, glm::vec4 value) { Change().Set(id, value); }
    void SetMatrix(std::string_view name, const glm::mat4& value) {
        Change().Set(Shader::PropertyToID(name), value);
    }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        SetTexture(Shader::PropertyToID(name), std::move(value));
    }
    void SetTexture(int id, std::shared_ptr<Texture> value) { Change().Set(id, std::move(value)); }

    float GetFloat(std::string_view name) const { return sheet.GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const { return sheet.GetFloat(id); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    glm::vec4 GetColor(std::string_view name) const { return GetVector(name); }
    glm::vec4 GetColor(int id) const { return GetVector(id); }
    glm::vec4 GetVector(std::string_view name) const { return sheet.GetVector(Shader::PropertyToID(name)); }
    glm::vec4 GetVector(int id) const { return sheet.GetVector(id); }
    glm::mat4 GetMatrix(std::string_view name) const { return sheet.GetMatrix(Shader::PropertyToID(name)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return sheet.GetTexture(Shader::PropertyToID(name));
    }
    std::shared_ptr<Texture> GetTexture(int id) const { return sheet.GetTexture(id); }
    bool HasProperty(std::string_view name) const {
        return sheet.Find(Shader::PropertyToID(name)) != nullptr;
    }
    bool HasProperty(int id) const { return sheet.Find(id) != nullptr; }

    const PropertySheet& Properties() const { return sheet; }

protected:
    PropertySheet& Change() { return sheet; }
    PropertySheet sheet;
};

class Material final : public PropertySetters {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy: same shader, keywords, queue and values, a new identity (it batches on its own).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // A built-in "Lit" material of one colour ("_BaseColor").
    static std::shared_ptr<Material> Lit(glm::vec4 baseColor);
    static std::shared_ptr<Material> Unlit(glm::vec4 baseColor);
    // What a renderer without a material draws with: Lit, light grey. Shared.
    static const std::shared_ptr<Material>& Default();

    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    void SetShader(std::shared_ptr<Shader> value);
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // "_BaseColor", the colour every built-in shader draws with.
    glm::vec4 Color() const { return GetColor(BaseColorId()); }
    void SetColor(glm::vec4 value) { PropertySetters::SetColor(BaseColorId(), value); }
    using PropertySetters::SetColor;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Sorted, no duplicates.
    const std::vector<std::string>& Keywords() const { return keywords; }
    // The keywords joined by spaces: what tells the compiled variants of a shader apart.
    const std::string& KeywordKey() const { return keywordKey; }

    // The shader's passes, by index as Graphics::Blit takes them.
    int PassCount() const { return shader ? shader->PassCount() : 0; }
    int FindPass(std::string_view passName) const { return shader ? shader->FindPass(passName) : -1; }

    // Overrides every pass's blend (and with blending on, stops depth writes); nullopt: the shader's.
    std::optional<BlendMode> BlendOverride() const { return blendOverride; }
    void SetBlendOverride(std::optional<BlendMode> value) { blendOverride = value; }
    // The shader's unless set; with a blend override, transparent.
    int GetRenderQueue() const;
    void SetRenderQueue(int queue) { renderQueue = queue; }

    // Unique for the process's lifetime; a copy gets a new one.
    std::uint64_t Serial() const { return serial; }

    static int BaseColorId();
    static int Color1Id();
    static int Color2Id();

private:
    std::shared_ptr<Shader> shader;
    std::string name;
    std::vector<std::string> keywords;
    std::string keywordKey;
    std::optional<BlendMode> blendOverride;
    int renderQueue = -1;
    std::uint64_t serial;
};

class MaterialPropertyBlock final : public PropertySetters {
public:
    void Clear() { sheet.Clear(); }
    bool IsEmpty() const { return sheet.Empty(); }
    // True when the block sets nothing but "_BaseColor", "_Color1" and "_Color2".
    bool OnlyInstancedColors() const;
};

}  // namespace ck
