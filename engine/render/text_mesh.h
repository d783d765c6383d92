// Text placed in the world (a crowd's count over its head): what it says and how it is laid out.
//
// Headless only the state is kept; the renderer draws it facing the object's forward, with its
// line anchored at the object's position according to the alignment.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace ck {

class TextMesh final : public Component {
public:
    enum class Alignment { Left, Center, Right };

    ~TextMesh() override;

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // Linear RGBA.
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    // Height of a line in world units.
    float CharacterSize() const { return characterSize; }
    void SetCharacterSize(float value) { characterSize = value; }
    Alignment GetAlignment() const { return alignment; }
    void SetAlignment(Alignment value) { alignment = value; }

    // Enabled texts on active objects, in the order they were enabled (what the renderer draws).
    static const std::vector<TextMesh*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string text;
    glm::vec4 color{1.0f};
    float characterSize = 1.0f;
    Alignment alignment = Alignment::Center;
    bool registered = false;
};

}  // namespace ck
