// A directional light: shines along its object's forward with a colour and an intensity. The first
// enabled one lights the scene; a scene without one gets a soft default sun (RenderSettings).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace ck {

class Light : public Component {
public:
    enum class Type { Directional };

    ~Light() override;

    // The first enabled light on an active object (in the order they were enabled); nullptr for none.
    static Light* Main();

    Type GetType() const { return Type::Directional; }
    glm::vec3 Color() const { return color; }
    void SetColor(glm::vec3 value) { color = value; }
    float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
};

}  // namespace ck
