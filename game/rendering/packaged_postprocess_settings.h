// The values of the packaged post-processing feature, as the live-tuning component (EditValues) edits
// them; both hold them under these names.
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace ck {

class Texture;

struct PackagedPostprocessSettings {
    bool Blur = false;
    float BlurAmount = 1.0f;  // 0 to 1
    bool Bloom = false;
    glm::vec4 BloomColor{1.0f};
    float BloomAmount = 1.0f;     // 0 to 5
    float BloomDiffuse = 1.0f;    // 0 to 1
    float BloomThreshold = 0.0f;  // 0 to 1
    float BloomSoftness = 0.0f;   // 0 to 1
    bool LUT = false;
    float LutAmount = 0.0f;  // 0 to 1
    std::shared_ptr<Texture> SourceLut;
    bool ImageFiltering = false;
    glm::vec4 Color{1.0f};
    float Contrast = 0.0f;    // 0 to 1
    float Brightness = 0.0f;  // -1 to 1
    float Saturation = 0.0f;  // -1 to 1
    float Exposure = 0.0f;    // -1 to 1
    float Gamma = 0.0f;       // -1 to 1
    float Sharpness = 0.0f;   // 0 to 1
    bool ChromaticAberration = false;
    float Offset = 0.0f;
    float FishEyeDistortion = 0.0f;  // -1 to 1
    float GlitchAmount = 0.0f;       // 0 to 1
    bool Distortion = false;
    float LensDistortion = 0.0f;  // 0 to 1
    bool Vignette = false;
    glm::vec4 VignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    float VignetteAmount = 0.0f;      // 0 to 1
    float VignetteSoftness = 0.001f;  // 0.001 to 1

    bool operator==(const PackagedPostprocessSettings&) const = default;
};

}  // namespace ck
