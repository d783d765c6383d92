// Named shader values (floats, vectors, matrices, textures) as materials, property blocks and the
// global table hold them. Names are interned once into ids (Shader::PropertyToID).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace ck {

class Texture;

class PropertySheet {
public:
    // A colour and a vector are both a vec4; an int is stored as a float.
    using Value = std::variant<float, glm::vec4, glm::mat4, std::shared_ptr<Texture>>;

    void Set(int id, Value value);
    const Value* Find(int id) const;
    bool Remove(int id);
    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }
    std::size_t Size() const { return entries.size(); }
    const std::vector<std::pair<int, Value>>& Entries() const { return entries; }

    // Typed reads with a fallback for a missing or differently typed value.
    float GetFloat(int id, float fallback = 0.0f) const;
    glm::vec4 GetVector(int id, glm::vec4 fallback = glm::vec4(0.0f)) const;
    glm::mat4 GetMatrix(int id, glm::mat4 fallback = glm::mat4(1.0f)) const;
    std::shared_ptr<Texture> GetTexture(int id) const;

    // Changes with every Set/Remove/Clear, so cached uploads can tell the values moved.
    std::uint64_t Revision() const { return revision; }

private:
    std::vector<std::pair<int, Value>> entries;  // a handful per sheet: a linear scan beats a map
    std::uint64_t revision = 0;
};

}  // namespace ck
