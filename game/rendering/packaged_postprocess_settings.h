// The values of the packaged post-processing feature, as the live-tuning component (EditValues) edits
// them; both hold them under these names.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "game/core/fields.h"

namespace ck {

// Holds one flat set of effect values and a table that reaches them by name. Each effect is a bool
// switch followed by its amounts, and every switch starts off. Fields() pairs names with members
// and gives each float except Offset a range; the struct itself does not clamp, so code that
// writes a member directly has to keep to the range. PackagedPostprocessFeature copies the whole
// struct on Create to remember what it applied.
class Texture;

// Copies are independent except for SourceLut, whose texture they share.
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
    // Each copy of the settings that holds the texture keeps it alive; null until one is assigned.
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
    // Has no range, here or in Fields().
    float Offset = 0.0f;
    float FishEyeDistortion = 0.0f;  // -1 to 1
    float GlitchAmount = 0.0f;       // 0 to 1
    bool Distortion = false;
    float LensDistortion = 0.0f;  // 0 to 1
    bool Vignette = false;
    glm::vec4 VignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    float VignetteAmount = 0.0f;      // 0 to 1
    // The range stops short of 0, so a plain 0 lies outside what Fields() lists.
    float VignetteSoftness = 0.001f;  // 0.001 to 1

    // Compares member by member: floats exactly, SourceLut by pointer. Two textures with equal
    // pixels but separate objects therefore make the settings differ.
    bool operator==(const PackagedPostprocessSettings&) const = default;

    // What a tuning tool may show and set; the look-up texture is an asset, not a value.
    static constexpr auto Fields() {
        using F = FieldMaker<PackagedPostprocessSettings>;
        using P = PackagedPostprocessSettings;
        // The array's size is deduced, so a new value needs a line here but no count to update;
        // the deduction requires all entries to have the same type. The bounds repeat the comments
        // beside the members, and the two must change together.
        return std::array{
            F::Bool<&P::Blur>("Blur"),
            F::Float<&P::BlurAmount>("BlurAmount", 0, 1),
            F::Bool<&P::Bloom>("Bloom"),
            F::ColorArray<&P::BloomColor>("BloomColor"),
            F::Float<&P::BloomAmount>("BloomAmount", 0, 5),
            F::Float<&P::BloomDiffuse>("BloomDiffuse", 0, 1),
            F::Float<&P::BloomThreshold>("BloomThreshold", 0, 1),
            F::Float<&P::BloomSoftness>("BloomSoftness", 0, 1),
            F::Bool<&P::LUT>("LUT"),
            F::Float<&P::LutAmount>("LutAmount", 0, 1),
            F::Bool<&P::ImageFiltering>("ImageFiltering"),
            F::ColorArray<&P::Color>("Color"),
            F::Float<&P::Contrast>("Contrast", 0, 1),
            F::Float<&P::Brightness>("Brightness", -1, 1),
            F::Float<&P::Saturation>("Saturation", -1, 1),
            F::Float<&P::Exposure>("Exposure", -1, 1),
            F::Float<&P::Gamma>("Gamma", -1, 1),
            F::Float<&P::Sharpness>("Sharpness", 0, 1),
            F::Bool<&P::ChromaticAberration>("ChromaticAberration"),
            F::Float<&P::Offset>("Offset"),
            F::Float<&P::FishEyeDistortion>("FishEyeDistortion", -1, 1),
            F::Float<&P::GlitchAmount>("GlitchAmount", 0, 1),
            F::Bool<&P::Distortion>("Distortion"),
            F::Float<&P::LensDistortion>("LensDistortion", 0, 1),
            F::Bool<&P::Vignette>("Vignette"),
            F::ColorArray<&P::VignetteColor>("VignetteColor"),
            F::Float<&P::VignetteAmount>("VignetteAmount", 0, 1),
            F::Float<&P::VignetteSoftness>("VignetteSoftness", 0.001f, 1),
        };
    }
};

}  // namespace ck
