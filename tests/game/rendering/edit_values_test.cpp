// Live tuning: each frame the component's values land in the packaged feature's settings under the same
// names and the feature rebuilds its pass with them.
#include "game/rendering/edit_values.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/texture.h"
#include "game/rendering/packaged_postprocess_feature.h"

namespace ck {
namespace {

class EditValuesTest : public ::testing::Test {
protected:
    EditValuesTest() {
        runtime.RegisterScene(0, "Tuning", [this](Scene& scene) {
            values = &scene.CreateGameObject("Post").AddComponent<EditValues>();
        });
        runtime.LoadScene(0);
    }
    Runtime runtime;
    EditValues* values = nullptr;
};

// Every field set away from its default, so a field left out of the copy shows.
void Tune(PackagedPostprocessSettings& v, const std::shared_ptr<Texture>& lut) {
    v.Blur = true;
    v.BlurAmount = 0.5f;
    v.Bloom = true;
    v.BloomColor = {1, 0.5f, 0.25f, 1};
    v.BloomAmount = 4;
    v.BloomDiffuse = 0.3f;
    v.BloomThreshold = 0.7f;
    v.BloomSoftness = 0.2f;
    v.LUT = true;
    v.LutAmount = 0.6f;
    v.SourceLut = lut;
    v.ImageFiltering = true;
    v.Color = {0.9f, 0.8f, 0.7f, 1};
    v.Contrast = 0.4f;
    v.Brightness = -0.3f;
    v.Saturation = 0.2f;
    v.Exposure = 0.1f;
    v.Gamma = -0.2f;
    v.Sharpness = 0.8f;
    v.ChromaticAberration = true;
    v.Offset = 2;
    v.FishEyeDistortion = -0.5f;
    v.GlitchAmount = 0.25f;
    v.Distortion = true;
    v.LensDistortion = 0.35f;
    v.Vignette = true;
    v.VignetteColor = {0.1f, 0, 0.2f, 1};
    v.VignetteAmount = 0.45f;
    v.VignetteSoftness = 0.5f;
}

TEST_F(EditValuesTest, EveryFrameCopiesEachFieldAndRecreatesThePass) {
    PackagedPostprocessFeature feature;
    const int created = feature.Creations();
    Tune(*values, std::make_shared<Texture2D>(16, 1));
    ASSERT_FALSE(feature.settings == static_cast<const PackagedPostprocessSettings&>(*values));
    runtime.Step();
    EXPECT_TRUE(feature.settings == static_cast<const PackagedPostprocessSettings&>(*values));
    EXPECT_TRUE(feature.Applied() == feature.settings) << "the re-made pass has the new values";
    EXPECT_EQ(feature.Creations(), created + 1);
    values->VignetteAmount = 1;
    runtime.Step();
    EXPECT_FLOAT_EQ(feature.Applied().VignetteAmount, 1);
    EXPECT_EQ(feature.Creations(), created + 2);
}

TEST_F(EditValuesTest, WithoutAFeatureNothingHappens) {
    { PackagedPostprocessFeature gone; }
    ASSERT_EQ(PackagedPostprocessFeature::Instance(), nullptr);
    values->Bloom = true;
    EXPECT_NO_FATAL_FAILURE(runtime.Step());
    // A feature made later picks the values up on the next frame.
    PackagedPostprocessFeature feature;
    EXPECT_FALSE(feature.settings.Bloom);
    runtime.Step();
    EXPECT_TRUE(feature.Applied().Bloom);
}

}  // namespace
}  // namespace ck
