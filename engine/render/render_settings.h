// Scene-wide lighting values: hemisphere ambient, fog and the default sun for scenes without a Light.
// Process-wide, like the global shader values; Reset() restores the defaults.
#pragma once

#include <glm/glm.hpp>

namespace ck {

class RenderSettings {
public:
    // Ambient light from above (normals pointing up) and from below, blended by the normal's y.
    static glm::vec3 AmbientSkyColor();
    static void SetAmbientSkyColor(glm::vec3 value);
    static glm::vec3 AmbientGroundColor();
    static void SetAmbientGroundColor(glm::vec3 value);

    // Linear fog by distance from the camera, from FogStart (none) to FogEnd (all fog colour).
    static bool Fog();
    static void SetFog(bool enabled);
    static glm::vec4 FogColor();
    static void SetFogColor(glm::vec4 value);
    static float FogStart();
    static float FogEnd();
    static void SetFogRange(float start, float end);

    // The light used when no Light component is enabled: travels along this direction.
    static glm::vec3 DefaultLightDirection();
    static void SetDefaultLightDirection(glm::vec3 value);
    static glm::vec3 DefaultLightColor();  // colour × intensity
    static void SetDefaultLightColor(glm::vec3 value);

    static void Reset();
};

}  // namespace ck
