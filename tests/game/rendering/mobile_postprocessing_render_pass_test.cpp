// The post-processing pass without a GPU: the blits it records for one camera (copy, blur, bloom chain,
// composite), the targets it takes and hands back, other cameras, and the feature's life cycle.
#include "game/rendering/mobile_postprocessing_render_pass.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/render/feature_renderer.h"
#include "engine/render/render.h"
#include "game/rendering/game_postprocessing.h"
#include "game/rendering/mobile_postprocessing_renderer_feature.h"

namespace ck {
namespace {

using Quality = BloomSettings::BloomQuality;
using Lines = std::vector<std::string>;

// Gives sizes as "540x960", the form the expected strings in this file are written in, so recorded
// and expected lines compare as plain text.
std::string Size(glm::ivec2 s) {
    return std::to_string(s.x) + "x" + std::to_string(s.y);
}

// "from -> to pass N at WxH", "from -> to copy at WxH" or "from -> to plain at WxH".
Lines BlitLines(const RenderContext& context) {
    Lines out;
    // The copy flag is tested first, and the pass number is printed only when there is a material.
    // A blit with neither reads "plain", as in "Screen -> Screen plain at 540x960".
    for (const BlitRecord& b : context.Blits())
        out.push_back(b.source + " -> " + b.destination + " " +
                      (b.copy       ? "copy"
                       : b.material ? "pass " + std::to_string(b.pass)
                                    : "plain") +
                      " at " + Size(b.size));
    return out;
}

// "name WxH depth D"
Lines TakenLines(const RenderContext& context) {
    Lines out;
    // The lines keep the order in which the temporaries were taken, so a test comparing them also
    // fixes that order, not just the set.
    for (const TemporaryRecord& t : context.Taken())
        out.push_back(t.name + " " + Size({t.descriptor.width, t.descriptor.height}) + " depth " +
                      std::to_string(t.descriptor.depthBits));
    return out;
}

// Joins the parts in order. An empty part adds nothing, which lets a case without blur or bloom
// reduce to the copy followed by the composite.
Lines Concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::string kCopy = "_PostprocessSourceCopy";

// Holds one camera, one feature and the material they draw with. Tests edit Settings(), call
// Frame() and then read what Context() recorded for that frame alone.
class PostprocessPassTest : public ::testing::Test {
protected:
    PostprocessPassTest() {
        auto made = std::make_unique<MobilePostprocessingRendererFeature>();
        // The test keeps a share of the material so that it can look at passes and keywords later.
        // It has to be set here, because made is null once it has been moved into the renderer.
        material = std::make_shared<Material>(GamePostprocessing::LoadShader());
        made->postprocessMaterial = material;
        // The renderer owns the feature from here on; the raw pointer is valid only as long as
        // features lives.
        feature = &features.AddFeature(std::move(made));
        auto& o = scene.CreateGameObject("Camera");
        // This tag gives the camera the effects in a running game. With another tag a playing
        // frame is one plain blit.
        o.SetTag("MainCamera");
        camera = &o.AddComponent<Camera>();
        // Shader globals are shared by the whole process, so a _BloomTex left by another test
        // would otherwise be visible here.
        Shader::ClearGlobals();
        // The count is process-wide too, so tests compare against this starting value instead of
        // zero.
        takenBefore = RenderTexture::TakenTemporaryCount();
    }
    ~PostprocessPassTest() override {
        Shader::ClearGlobals();
        RenderTexture::ClearTemporaryPool();
    }

    // The screen the camera drew into, as the renderer makes it: colour with a 24-bit depth buffer.
    RenderTexture& Screen(int width, int height) {
        // Each call replaces the previous screen, so a reference from an earlier call must not be
        // used afterwards.
        screen =
            std::make_unique<RenderTexture>(RenderTextureDescriptor{width, height, TextureFormat::RGBA8, 24});
        // The blit records identify textures by name, and the expected lines look for this one.
        screen->SetName("Screen");
        return *screen;
    }
    void Frame(int width, int height, bool isPlaying = true) {
        features.RenderCamera(*camera, Screen(width, height), isPlaying);
    }
    // These are the live settings the feature holds. The bloom and blur chains follow an edit on
    // the next frame, but the material's keywords do not.
    MobilePostprocessingSettings& Settings() { return *feature->settings; }
    const RenderContext& Context() { return features.Context(); }

    // The blits every main-camera frame starts and ends with.
    static Lines CopyIn(int w, int h) { return {"Screen -> " + kCopy + " copy at " + Size({w, h})}; }
    // Pass 0 is the composite. It reads the copy and writes the screen, since a texture should not
    // be sampled while it is being drawn into.
    static Lines CompositeOut(int w, int h) { return {kCopy + " -> Screen pass 0 at " + Size({w, h})}; }

    Scene scene{"s", 0};
    Camera* camera = nullptr;
    FeatureRenderer features;
    MobilePostprocessingRendererFeature* feature = nullptr;
    std::shared_ptr<Material> material;
    std::unique_ptr<RenderTexture> screen;
    std::size_t takenBefore = 0;
};

// The expected blit lines name passes by bare number: 0 composite, 1 bloom step, 2 first bloom
// step, 3 blur. This test ties the constants the pass uses to the names in the shader, so
// reordering the shader's passes shows up here.
TEST_F(PostprocessPassTest, TheShaderHasTheFourPassesInOrder) {
    ASSERT_EQ(material->PassCount(), 4);
    EXPECT_EQ(material->FindPass("Composite"), MobilePostprocessingRenderPass::CompositePass);
    EXPECT_EQ(material->FindPass("BloomStep"), MobilePostprocessingRenderPass::BloomStepPass);
    EXPECT_EQ(material->FindPass("BloomFirstStep"), MobilePostprocessingRenderPass::FirstBloomStepPass);
    EXPECT_EQ(material->FindPass("Blur"), MobilePostprocessingRenderPass::BlurPass);
}

TEST_F(PostprocessPassTest, WithNoEffectTheCopyGoesBackThroughTheComposite) {
    Frame(540, 960);
    EXPECT_EQ(BlitLines(Context()), Concat({CopyIn(540, 960), CompositeOut(540, 960)}));
    EXPECT_EQ(TakenLines(Context()), Lines{kCopy + " 540x960 depth 0"});
    EXPECT_EQ(Context().Blits().back().material, material);
    EXPECT_EQ(Context().Lists(), (Lines{"Mobile Postprocess Pass", "Frame cleanup"}));
    // Compared after the frame has ended, so a temporary that was taken and not released would
    // leave the count higher.
    EXPECT_EQ(RenderTexture::TakenTemporaryCount(), takenBefore) << "every temporary is handed back";
}

TEST_F(PostprocessPassTest, BlurRunsItsIterationsAtTheDownsampledSize) {
    struct Case {
        bool enabled;
        int iterations;
        int downsample;
        const char* size;  // of the blur target; "" when none is taken
    };
    // The size is the screen divided by the downsample factor: 1080x1920 gives 270x480 at 4 and
    // 360x640 at 3. With no iterations, or with blur disabled, no target is taken at all.
    const Case cases[] = {
        {true, 1, 4, "270x480"}, {true, 2, 4, "270x480"}, {true, 2, 3, "360x640"},
        {true, 0, 4, ""},        {false, 2, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iterations) + " iterations, downsample " +
                     std::to_string(c.downsample) + (c.enabled ? "" : ", disabled"));
        // All three values are set in every round, because the settings object carries over from
        // one case to the next.
        Settings().blurSettings.enabled = c.enabled;
        Settings().blurSettings.iterations = c.iterations;
        Settings().blurSettings.downsample = c.downsample;
        Frame(1080, 1920);
        Lines blur;
        // An empty size string has a terminator as its first character, so the loop is skipped
        // even for the disabled case that asks for 2 iterations. Otherwise each iteration is two
        // blits, down to the small target and back to the full-size copy: 2 iterations give 4.
        for (int i = 0; i < (c.size[0] ? c.iterations : 0); ++i) {
            blur.push_back(kCopy + " -> _TempRT1 pass 3 at " + c.size);
            blur.push_back("_TempRT1 -> " + kCopy + " pass 3 at 1080x1920");
        }
        EXPECT_EQ(BlitLines(Context()), Concat({CopyIn(1080, 1920), blur, CompositeOut(1080, 1920)}));
        Lines taken{kCopy + " 1080x1920 depth 0"};
        // One target serves all iterations, so it appears once however many there are.
        if (c.size[0]) taken.push_back(std::string("_TempRT1 ") + c.size + " depth 24");
        EXPECT_EQ(TakenLines(Context()), taken);
    }
}

TEST_F(PostprocessPassTest, BloomChainsByQualityOnAPortraitScreen) {
    struct Case {
        Quality quality;
        const char* bloomSize;
        Lines taken;  // after the copy
        Lines chain;  // after the copy, before the composite
    };
    // Sizes are whole-number divisions of 1080x1920. Low takes 1/4 for the bloom texture and 1/16
    // for the temporary, so 1080 / 16 = 67.5 becomes 67. Medium puts a 1/8 step between those two.
    // High starts at 1/2 and goes through 1/4 and 1/8 to 1/12, which is 90x160.
    const std::string B = "_BloomTex", T1 = "_TempRT1", T2 = "_BloomTemp2", T3 = "_BloomTemp3";
    // Every blit after the first uses pass 1 at the size of its target. The first one uses pass 2
    // and reads the full-size copy, so it is written out in each case.
    auto step = [](const std::string& from, const std::string& to, const char* size) {
        return from + " -> " + to + " pass 1 at " + size;
    };
    // Each chain walks down to its smallest target, bounces once more between the two smallest and
    // climbs back to _BloomTex. That makes 5, 7 and 9 blits for Low, Medium and High.
    const Case cases[] = {
        {Quality::Low,
         "270x480",
         {B + " 270x480 depth 24", T1 + " 67x120 depth 0"},
         {kCopy + " -> " + B + " pass 2 at 270x480", step(B, T1, "67x120"), step(T1, B, "270x480"),
          step(B, T1, "67x120"), step(T1, B, "270x480")}},
        {Quality::Medium,
         "270x480",
         {B + " 270x480 depth 24", T1 + " 135x240 depth 0", T2 + " 67x120 depth 0"},
         {kCopy + " -> " + B + " pass 2 at 270x480", step(B, T1, "135x240"), step(T1, T2, "67x120"),
          step(T2, T1, "135x240"), step(T1, T2, "67x120"), step(T2, T1, "135x240"), step(T1, B, "270x480")}},
        {Quality::High,
         "540x960",
         {B + " 540x960 depth 24", T1 + " 270x480 depth 0", T2 + " 135x240 depth 0", T3 + " 90x160 depth 0"},
         {kCopy + " -> " + B + " pass 2 at 540x960", step(B, T1, "270x480"), step(T1, T2, "135x240"),
          step(T2, T3, "90x160"), step(T3, T2, "135x240"), step(T2, T3, "90x160"), step(T3, T2, "135x240"),
          step(T2, T1, "270x480"), step(T1, B, "540x960")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quality " + std::to_string(static_cast<int>(c.quality)));
        Settings().bloomSettings.enabled = true;
        Settings().bloomSettings.quality = c.quality;
        Frame(1080, 1920);
        EXPECT_EQ(BlitLines(Context()), Concat({CopyIn(1080, 1920), c.chain, CompositeOut(1080, 1920)}));
        EXPECT_EQ(TakenLines(Context()), Concat({{kCopy + " 1080x1920 depth 0"}, c.taken}));
        // The global still refers to the bloom texture after the frame, although the temporary
        // itself has been handed back by then.
        const auto bloom = Shader::GetGlobalTexture("_BloomTex");
        ASSERT_TRUE(bloom);
        EXPECT_EQ(Size(bloom->Size()), c.bloomSize) << "the global is the chain's result";
        EXPECT_EQ(RenderTexture::TakenTemporaryCount(), takenBefore);
    }
}

TEST_F(PostprocessPassTest, ScreensOf64PixelsOrLessSkipTheBloomChainAndAddNoBloom) {
    struct Case {
        int width, height;
        bool chain;
    };
    // Both sides must be over 64 pixels for the chain to run: 64x1920 and 1080x64 each fail on one
    // side, while 65x65 passes.
    Settings().bloomSettings.enabled = true;
    Settings().bloomSettings.quality = Quality::Low;
    for (const Case c :
         {Case{64, 64, false}, Case{64, 1920, false}, Case{1080, 64, false}, Case{65, 65, true}}) {
        SCOPED_TRACE(Size({c.width, c.height}));
        // What an earlier, larger frame left in the global.
        auto stale = std::make_shared<RenderTexture>(270, 480);
        // Set again for every size, since each frame replaces the global. Holding the pointer
        // keeps the old texture alive, so the comparison below cannot be confused by a reused
        // address.
        Shader::SetGlobalTexture("_BloomTex", stale);
        Frame(c.width, c.height);
        const Lines blits = BlitLines(Context());
        // Copy and composite make 2, and the Low chain adds 5. Stopping here on a mismatch also
        // keeps back() from being called on an empty list.
        ASSERT_EQ(blits.size(), c.chain ? 7u : 2u) << ::testing::PrintToString(blits);
        EXPECT_EQ(blits.back(), CompositeOut(c.width, c.height).front()) << "the composite still runs";
        const auto bloom = Shader::GetGlobalTexture("_BloomTex");
        ASSERT_TRUE(bloom);
        EXPECT_NE(bloom, stale) << "a texture handed back in an earlier frame is not added again";
        if (!c.chain) {
            EXPECT_EQ(TakenLines(Context()).size(), 1u) << "only the copy";
            // Skipping the chain does not leave the global unset: it is pointed at an ordinary
            // black texture, so the composite has something to sample. The cast gives null for a
            // render texture.
            const auto* black = dynamic_cast<const Texture2D*>(bloom.get());
            ASSERT_TRUE(black);
            for (std::uint8_t byte : black->Pixels())
                EXPECT_EQ(byte, 0) << "nothing to add";
        }
    }
}

TEST_F(PostprocessPassTest, OtherCamerasOfTheRunningGameAreLeftAsTheyWere) {
    Settings().bloomSettings.enabled = true;
    Settings().blurSettings.enabled = true;
    // Only the tag changes; bloom and blur stay enabled, so the single plain blit comes from the
    // camera check and not from the settings.
    camera->GetGameObject().SetTag("Untagged");
    Frame(540, 960);
    EXPECT_EQ(BlitLines(Context()), Lines{"Screen -> Screen plain at 540x960"});
    EXPECT_TRUE(Context().Taken().empty());
    // A view that is not the running game gets the effects whatever its tag.
    Frame(540, 960, false);
    // Copy and composite, one blur iteration of two blits, and the seven blits of the Medium
    // chain: the default settings give 11.
    EXPECT_EQ(BlitLines(Context()).size(), 2u + 2u + 7u) << ::testing::PrintToString(BlitLines(Context()));
}

TEST_F(PostprocessPassTest, WithoutAMaterialEveryFrameLogsAndDrawsNothing) {
    FeatureRenderer bare;
    auto& lacking = bare.AddFeature(std::make_unique<MobilePostprocessingRendererFeature>());
    lacking.settings->bloomSettings.enabled = true;
    CaptureLogs(true);
    // Cleared after the feature is added, so only what the two frames log is counted.
    ClearCapturedLogs();
    RenderTexture& target = Screen(540, 960);
    bare.RenderCamera(*camera, target);
    bare.RenderCamera(*camera, target);
    const std::string logs = CapturedLogs();
    CaptureLogs(false);
    EXPECT_TRUE(bare.Context().Blits().empty());
    EXPECT_TRUE(bare.Context().Taken().empty());
    std::size_t count = 0;
    // Each search resumes one character past the last hit and ends at npos. Two hits mean one
    // message per frame, not one for the feature's lifetime.
    for (auto at = logs.find("Missing postprocess material"); at != std::string::npos;
         at = logs.find("Missing postprocess material", at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << logs;
}

TEST_F(PostprocessPassTest, KeywordsFollowEditsOnlyOnCreateWhileTheChainsFollowAtOnce) {
    Settings().vignetteSettings.enabled = true;
    Settings().bloomSettings.enabled = true;
    Frame(1080, 1920);
    EXPECT_FALSE(material->IsKeywordEnabled("USE_VIGNETTE")) << "the material changes on Create only";
    EXPECT_GT(BlitLines(Context()).size(), 2u) << "the pass reads the chain settings every frame";
    // Kept only to compare addresses. Create puts another pass in its place, so this pointer must
    // not be dereferenced afterwards.
    const MobilePostprocessingRenderPass* before = feature->GetRenderPass();
    feature->Create();
    EXPECT_NE(feature->GetRenderPass(), before) << "a fresh pass";
    EXPECT_EQ(MobilePostprocessingRendererFeature::instance, feature);
    EXPECT_TRUE(material->IsKeywordEnabled("USE_VIGNETTE"));
    EXPECT_TRUE(material->IsKeywordEnabled("USE_BLOOM"));
    EXPECT_EQ(Shader::PropertyName(feature->GetRenderTexture().nameId), "_PostprocessTexture");
}

TEST_F(PostprocessPassTest, NewValuesAreAdoptedByTheFeatureAndItsPass) {
    auto replacement = std::make_shared<MobilePostprocessingSettings>();
    replacement->bloomSettings.enabled = true;
    replacement->bloomSettings.quality = Quality::Low;
    replacement->grainSettings.enabled = true;
    feature->SetNewPostprocessingValues(replacement);
    // The feature shares the very object it was given and makes no copy, so the later edit through
    // replacement reaches it directly.
    EXPECT_EQ(feature->settings, replacement);
    EXPECT_EQ(material->Keywords(), (std::vector<std::string>{"USE_BLOOM", "USE_GRAIN"}));
    Frame(1080, 1920);
    // Copy and composite plus the five blits of the Low chain. Grain adds no blit of its own.
    EXPECT_EQ(BlitLines(Context()).size(), 2u + 5u) << "the pass runs the new bloom chain";
    // Without new values it reloads its own.
    replacement->grainSettings.enabled = false;
    // Passing null keeps the current settings but applies them to the material again, which also
    // switches off the keyword of an effect that is no longer enabled.
    feature->SetNewPostprocessingValues(nullptr);
    EXPECT_EQ(material->Keywords(), std::vector<std::string>{"USE_BLOOM"});
}

}  // namespace
}  // namespace ck
