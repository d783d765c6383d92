// Property values by id.
#include "engine/render/property_sheet.h"

#include <algorithm>

namespace ck {

// Keeps shader values in an unsorted list of id and value pairs that every read and write scans
// from the front. Set overwrites the entry with a matching id or appends one, so an id appears at
// most once; it raises the revision even when the new value equals the old. The typed getters go
// through Find and check which type is stored before reading it.
void PropertySheet::Set(int id, Value value) {
    ++revision;
    for (auto& [key, v] : entries)
        if (key == id) {
            v = std::move(value);
            return;
        }
    entries.emplace_back(id, std::move(value));
}

const PropertySheet::Value* PropertySheet::Find(int id) const {
    // The returned pointer aims into the vector, so a later Set that appends, or a Remove, can
    // leave it dangling.
    for (const auto& [key, v] : entries)
        if (key == id) return &v;
    return nullptr;
}

bool PropertySheet::Remove(int id) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.first == id; });
    if (it == entries.end()) return false;
    entries.erase(it);
    // Reached only when an entry went; a missing id leaves the revision alone.
    ++revision;
    return true;
}

float PropertySheet::GetFloat(int id, float fallback) const {
    const Value* v = Find(id);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

glm::vec4 PropertySheet::GetVector(int id, glm::vec4 fallback) const {
    const Value* v = Find(id);
    return v && std::holds_alternative<glm::vec4>(*v) ? std::get<glm::vec4>(*v) : fallback;
}

glm::mat4 PropertySheet::GetMatrix(int id, glm::mat4 fallback) const {
    const Value* v = Find(id);
    return v && std::holds_alternative<glm::mat4>(*v) ? std::get<glm::mat4>(*v) : fallback;
}

std::shared_ptr<Texture> PropertySheet::GetTexture(int id) const {
    const Value* v = Find(id);
    return v && std::holds_alternative<std::shared_ptr<Texture>>(*v) ? std::get<std::shared_ptr<Texture>>(*v)
                                                                     : nullptr;
}

}  // namespace ck
