// Scene-wide lighting values.
#include "engine/render/render_settings.h"

namespace ck {
namespace {

// Holds one process-wide set of lighting values behind static getters and setters. Every accessor
// goes through S(), so a change is seen by the next read anywhere, and Reset affects all users at
// once.
struct Settings {
    glm::vec3 ambientSky{0.46f, 0.48f, 0.54f};
    glm::vec3 ambientGround{0.30f, 0.28f, 0.27f};
    bool fog = false;
    glm::vec4 fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 120.0f;
    // Stored at unit length, as the setter below also keeps it.
    glm::vec3 lightDirection = glm::normalize(glm::vec3(0.35f, -0.85f, 0.40f));
    glm::vec3 lightColor{0.78f, 0.76f, 0.72f};
};

Settings& S() {
    // Built on the first call, so static initialisers in other files can use the settings whatever
    // order they run in.
    static Settings settings;
    return settings;
}

}  // namespace

glm::vec3 RenderSettings::AmbientSkyColor() {
    return S().ambientSky;
}
void RenderSettings::SetAmbientSkyColor(glm::vec3 value) {
    S().ambientSky = value;
}
glm::vec3 RenderSettings::AmbientGroundColor() {
    return S().ambientGround;
}
void RenderSettings::SetAmbientGroundColor(glm::vec3 value) {
    S().ambientGround = value;
}
bool RenderSettings::Fog() {
    return S().fog;
}
void RenderSettings::SetFog(bool enabled) {
    S().fog = enabled;
}
glm::vec4 RenderSettings::FogColor() {
    return S().fogColor;
}
void RenderSettings::SetFogColor(glm::vec4 value) {
    S().fogColor = value;
}
float RenderSettings::FogStart() {
    return S().fogStart;
}
float RenderSettings::FogEnd() {
    return S().fogEnd;
}
void RenderSettings::SetFogRange(float start, float end) {
    S().fogStart = start;
    S().fogEnd = end;
}
glm::vec3 RenderSettings::DefaultLightDirection() {
    return S().lightDirection;
}
void RenderSettings::SetDefaultLightDirection(glm::vec3 value) {
    // Only the direction counts: (0, -2, 0) is stored as (0, -1, 0). The input needs a non-zero
    // length to have one.
    S().lightDirection = glm::normalize(value);
}
glm::vec3 RenderSettings::DefaultLightColor() {
    return S().lightColor;
}
void RenderSettings::SetDefaultLightColor(glm::vec3 value) {
    S().lightColor = value;
}
void RenderSettings::Reset() {
    // Assigning a fresh struct brings back the initialisers above, so a field added there is reset
    // without a change here.
    S() = Settings{};
}

}  // namespace ck
