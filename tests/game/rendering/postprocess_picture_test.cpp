// The post-processing pass on a real (offscreen) GL context: with nothing on it leaves the picture as it
// was; each effect, switched on alone, changes it where it should. Skipped where no context can be made.
//
// With CK_TEST_PICTURES set to a folder, every picture is also written there as a PNG to look at.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/platform/text_resources.h"
#include "engine/render/render.h"
#include "game/rendering/game_postprocessing.h"
#include "support/offscreen_renderer.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

// Screen pixels of the scene's pieces (120 x 208, an orthographic view 20 units high).
constexpr glm::ivec2 kWhiteBox{60, 135};    // 2 units wide
// The view shows 20 units in 208 pixels, or 10.4 per unit, with y counted upwards from the bottom.
// The white box's centre is at 104 + 3 * 10.4 = 135 and its top edge at about 146, so this point
// lies just outside it on the background.
constexpr glm::ivec2 kAboveWhite{60, 150};  // 4 pixels above its top edge
// The box stands 4 units below the middle: 104 - 41.6 gives 62.
constexpr glm::ivec2 kOrangeBox{60, 62};    // 3 units wide, nearer the camera
// This is also the exact centre of the picture, where effects that grow towards the edges should
// change nothing.
constexpr glm::ivec2 kMiddle{60, 104};      // between the two boxes, on the background
constexpr glm::ivec2 kCorner{2, 2};

// Alpha is left out, so the sum runs from 0 to 765.
int Sum(glm::u8vec4 p) {
    return p.x + p.y + p.z;
}

// Both images must have the same size. Every fourth byte is alpha and is skipped.
int MaxDifference(const Image& a, const Image& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        if (i % 4 != 3) most = std::max(most, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return most;
}

// Pixels where some colour channel moved by more than `by`.
int Changed(const Image& a, const Image& b, int by) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            // The channels are widened to int before subtracting; in unsigned bytes 10 - 20 would
            // wrap round to 246.
            const glm::ivec4 d = glm::abs(glm::ivec4(a.Pixel(x, y)) - glm::ivec4(b.Pixel(x, y)));
            if (std::max({d.x, d.y, d.z}) > by) ++n;
        }
    return n;
}

// One effect to switch on and the check that goes with it. The name also becomes part of the
// test's name and of the saved picture's file name, so it should stay plain letters and digits.
struct EffectCase {
    const char* name;
    std::function<void(MobilePostprocessingSettings&)> switchOn;
    // The picture with the effect against the picture without it.
    std::function<void(const Image& off, const Image& on)> expect;
};
// Googletest finds this function by its name and argument type and prints the case with it;
// otherwise it would dump the raw bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

// Serves both plain and parameterised tests. A plain TEST_F on it must not call GetParam(), which
// has no value there.
class PostprocessPictureTest : public testing::OffscreenTest,
                               public ::testing::WithParamInterface<EffectCase> {
protected:
    // The pixel positions above hold only for this size and for the camera and boxes set up below,
    // so they have to change together.
    PostprocessPictureTest() { size = {120, 208}; }

    void SetUp() override {
        testing::OffscreenTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the rest
        // would run with no renderer.
        if (IsSkipped()) return;
        auto& cam = scene.CreateGameObject("Camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<Camera>();
        camera.SetOrthographic(true);
        // Half the height of the view, so the picture covers 20 units from bottom to top.
        camera.SetOrthographicSize(10);
        camera.SetBackgroundColor({0.2f, 0.35f, 0.6f, 1});
        Piece({0, 3, 10}, 2, {1, 1, 1, 1});
        Piece({0, -4, 8}, 3, {0.9f, 0.3f, 0.1f, 1});
        Piece({4.5f, 8, 10}, 1.5f, {1, 1, 1, 1});  // near a corner, where the aberration is widest
        auto loaded = GamePostprocessing::Load();
        post = std::move(loaded);
        // Capturing begins after the effects are loaded, so the check in TearDown covers what the
        // test itself attaches and draws.
        CaptureLogs(true);
        ClearCapturedLogs();
    }
    void TearDown() override {
        // TearDown also runs for a skipped test, where post was never made.
        if (post) {
            const std::string logs = CapturedLogs();
            EXPECT_EQ(logs.find("error"), std::string::npos) << logs;
        }
        CaptureLogs(false);
        // Released by hand so that it goes before the base class tears down; as a plain member it
        // would outlast that call.
        post.reset();
        testing::OffscreenTest::TearDown();
    }

    // Adds a cube of the given width, centred at the given point. It is unlit, so its faces show
    // the colour passed in, without shading.
    void Piece(glm::vec3 at, float width, glm::vec4 color) {
        auto& o = scene.CreateGameObject("Piece");
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetLocalScale(glm::vec3(width));
        o.AddComponent<MeshRenderer>(PrimitiveType::Box, Material::Unlit(color));
    }

    // Draws two frames (the outline reads the depth the camera was asked for in the first) and reads
    // the second, with these settings.
    Image Picture(const MobilePostprocessingSettings& settings, const std::string& name) {
        // The feature gets its own copy, so the caller's settings stay as they are. Handing them
        // over this way also updates the shader keywords, which editing the settings in place
        // would not.
        post->Feature().SetNewPostprocessingValues(std::make_shared<MobilePostprocessingSettings>(settings));
        renderer->Render(scene);
        renderer->Render(scene);
        Image image = renderer->ReadPixels();
        if (const char* dir = getenv("CK_TEST_PICTURES")) {
            // SavePng returns an error text, empty on success. A failed save is reported but the
            // picture is still returned for checking.
            std::string saved = image.SavePng(std::string(dir) + "/postprocess_" + name + ".png");
            EXPECT_EQ(saved, "");
        }
        return image;
    }

    Scene scene{"Post", 0};
    std::unique_ptr<GamePostprocessing> post;
};

TEST_F(PostprocessPictureTest, WithNothingOnThePictureIsAsDrawn) {
    // Drawn before attaching, so this is the scene without the pass and serves as the reference
    // for both comparisons below.
    renderer->Render(scene);
    const Image plain = renderer->ReadPixels();
    post->Attach(*renderer);
    const Image off = Picture(MobilePostprocessingSettings{}, "off");
    // The picture takes a detour through the copy and the composite, so one step of rounding per
    // channel is allowed. After detaching it is drawn directly again and has to match exactly.
    EXPECT_LE(MaxDifference(plain, off), 1);
    post->Detach();
    renderer->Render(scene);
    EXPECT_EQ(MaxDifference(plain, renderer->ReadPixels()), 0) << "detached, the pass no longer runs";
}

TEST_P(PostprocessPictureTest, SwitchingTheEffectOnChangesThePicture) {
    post->Attach(*renderer);
    // The reference goes through the pass as well, with everything off, so any difference from the
    // second picture is due to the effect alone.
    const Image off = Picture(MobilePostprocessingSettings{}, "off");
    MobilePostprocessingSettings settings;
    GetParam().switchOn(settings);
    const Image on = Picture(settings, GetParam().name);
    GetParam().expect(off, on);
}

// Phones run OpenGL ES 3.0: every variant of the shader must compile there too.
TEST(PostprocessShaderTest, EveryEffectCompilesOnOpenGlEs) {
    testing::PrepareOffscreenGl();
    Renderer::Options options;
    // Both sides are above 64 pixels, the limit below which the bloom chain is skipped, so the
    // bloom passes run as well.
    options.width = 96;
    options.height = 96;
    options.offscreen = true;
    options.vsync = false;
    options.gles = true;
    auto created = Renderer::Create(options);
    if (!created.renderer) GTEST_SKIP() << "no OpenGL context on this machine: " << created.error;
    // Asking for OpenGL ES does not guarantee it, so the context that was actually made is checked
    // before going on.
    if (!created.renderer->IsGles())
        GTEST_SKIP() << "no OpenGL ES context: " << created.renderer->GlVersion();
    Scene scene("Post", 0);
    auto& cam = scene.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    auto post = GamePostprocessing::Load();
    auto settings = std::make_shared<MobilePostprocessingSettings>();
    // The list's type is spelled out because the records are of different types and share only the
    // base that holds enabled.
    for (PostprocessSettings* r : std::initializer_list<PostprocessSettings*>{
             &settings->bloomSettings, &settings->blurSettings, &settings->chromaticAbberationSettings,
             &settings->adjustmentsSettings, &settings->grainSettings, &settings->outlineSettings,
             &settings->vignetteSettings})
        r->enabled = true;
    post->Feature().SetNewPostprocessingValues(settings);
    post->Attach(*created.renderer);
    CaptureLogs(true);
    ClearCapturedLogs();
    created.renderer->Render(scene);
    const std::string logs = CapturedLogs();
    CaptureLogs(false);
    EXPECT_EQ(logs.find("error"), std::string::npos) << logs;
    // The copy, one blur iteration of two blits, seven for the default Medium bloom and the
    // composite.
    EXPECT_EQ(post->Features().Context().Blits().size(), 1u + 2u + 7u + 1u)
        << "blur, bloom and composite ran";
    // The post-processing and then the global textures are let go while the renderer and its
    // context still exist; the globals would otherwise outlive both.
    post.reset();
    Shader::ClearGlobals();
}

INSTANTIATE_TEST_SUITE_P(
    Effects, PostprocessPictureTest,
    ::testing::Values(
        EffectCase{"Bloom",
                   [](MobilePostprocessingSettings& s) {
                       s.bloomSettings.enabled = true;
                       s.bloomSettings.intensity = 2;
                       // The background's strongest channel is 0.6, below this threshold, while
                       // the white boxes are above it. So light should spread beside a box and the
                       // corner should stay put.
                       s.bloomSettings.threshold = 0.8f;
                   },
                   [](const Image& off, const Image& on) {
                       // The margin of 30 is on the sum of three channels, about 10 in each.
                       EXPECT_GT(Sum(on.Pixel(kAboveWhite.x, kAboveWhite.y)),
                                 Sum(off.Pixel(kAboveWhite.x, kAboveWhite.y)) + 30)
                           << "light bleeds out of the white box";
                       EXPECT_LE(std::abs(Sum(on.Pixel(kCorner.x, kCorner.y)) -
                                          Sum(off.Pixel(kCorner.x, kCorner.y))),
                                 3)
                           << "the darker background does not bloom";
                   }},
        EffectCase{"Blur",
                   [](MobilePostprocessingSettings& s) {
                       s.blurSettings.enabled = true;
                       s.blurSettings.iterations = 2;
                   },
                   [](const Image& off, const Image& on) {
                       EXPECT_GT(Sum(on.Pixel(kAboveWhite.x, kAboveWhite.y)),
                                 Sum(off.Pixel(kAboveWhite.x, kAboveWhite.y)) + 30)
                           << "the box's edge is smeared outwards";
                       // Averaging equal colours gives the same colour, so a corner away from any
                       // box may move only by rounding.
                       EXPECT_LE(MaxDifference(off, on) > 0 ? std::abs(Sum(on.Pixel(kCorner.x, kCorner.y)) -
                                                                       Sum(off.Pixel(kCorner.x, kCorner.y)))
                                                            : 0,
                                 3)
                           << "an even background stays as it was";
                   }},
        EffectCase{"ChromaticAberration",
                   [](MobilePostprocessingSettings& s) { s.chromaticAbberationSettings.enabled = true; },
                   [](const Image& off, const Image& on) {
                       int fringes = 0;
                       for (int y = 0; y < off.height; ++y)
                           for (int x = 0; x < off.width; ++x) {
                               const glm::ivec4 a = off.Pixel(x, y), b = on.Pixel(x, y);
                               // Counts pixels where red moved clearly while green stayed within
                               // one step, which a general change in brightness would not produce.
                               if (std::abs(a.x - b.x) > 20 && std::abs(a.y - b.y) <= 1) ++fringes;
                           }
                       EXPECT_GE(fringes, 4) << "red shifts away from green at edges off the middle";
                       EXPECT_EQ(on.Pixel(kMiddle.x, kMiddle.y), off.Pixel(kMiddle.x, kMiddle.y));
                   }},
        EffectCase{"ColorAdjustment",
                   [](MobilePostprocessingSettings& s) {
                       s.adjustmentsSettings.enabled = true;
                       s.adjustmentsSettings.saturation = 0;
                   },
                   [](const Image& off, const Image& on) {
                       const glm::ivec4 orange = off.Pixel(kOrangeBox.x, kOrangeBox.y);
                       const glm::ivec4 grey = on.Pixel(kOrangeBox.x, kOrangeBox.y);
                       // Checks first that the box is strongly coloured without the effect: 0.9
                       // red against 0.1 blue is some 204 steps of 255. Otherwise the grey test
                       // below would prove nothing.
                       EXPECT_GT(orange.x - orange.z, 150);
                       EXPECT_LE(std::abs(grey.x - grey.z), 2) << "no saturation: grey";
                       EXPECT_LE(std::abs(grey.x - grey.y), 2);
                   }},
        EffectCase{"Grain",
                   [](MobilePostprocessingSettings& s) {
                       s.grainSettings.enabled = true;
                       s.grainSettings.intensity = 1;
                   },
                   [](const Image& off, const Image& on) {
                       // A third of 120 x 208 is 8320 pixels, each of which must have a channel
                       // that moved by more than 4.
                       EXPECT_GT(Changed(off, on, 4), off.width * off.height / 3) << "noise over most pixels";
                       // Two neighbouring pixels of full white would add up to 1530. It is enough
                       // for one of them to be darkened, as the noise may leave a single pixel
                       // untouched.
                       EXPECT_LT(Sum(on.Pixel(kWhiteBox.x, kWhiteBox.y)) +
                                     Sum(on.Pixel(kWhiteBox.x + 1, kWhiteBox.y)),
                                 2 * 3 * 255)
                           << "towards the grain's black";
                   }},
        EffectCase{"ScreenDepthOutline",
                   [](MobilePostprocessingSettings& s) {
                       s.outlineSettings.enabled = true;
                       s.outlineSettings.offset = 0.02f;
                       s.outlineSettings.color = {1, 0, 1, 1};
                   },
                   [](const Image& off, const Image& on) {
                       int lines = 0;
                       for (int y = 0; y < on.height; ++y)
                           for (int x = 0; x < on.width; ++x) {
                               const glm::ivec4 p = on.Pixel(x, y);
                               // Nothing in the scene is magenta, and white fails on its green
                               // channel, so the pixels counted here can only be outline.
                               if (p.x > 250 && p.y < 5 && p.z > 250) ++lines;
                           }
                       EXPECT_GT(lines, 100) << "lines around the boxes";
                       // Depth does not jump within a face that looks straight at the camera, nor
                       // on the empty background in the corner, so both must match exactly.
                       EXPECT_EQ(on.Pixel(kOrangeBox.x, kOrangeBox.y), off.Pixel(kOrangeBox.x, kOrangeBox.y))
                           << "no line inside a flat face";
                       EXPECT_EQ(on.Pixel(kCorner.x, kCorner.y), off.Pixel(kCorner.x, kCorner.y));
                   }},
        EffectCase{
            "Vignette", [](MobilePostprocessingSettings& s) { s.vignetteSettings.enabled = true; },
            [](const Image& off, const Image& on) {
                // The corner has to lose more than half of its summed brightness, while the middle
                // must not change at all.
                EXPECT_LT(Sum(on.Pixel(kCorner.x, kCorner.y)), Sum(off.Pixel(kCorner.x, kCorner.y)) / 2)
                    << "the corners fade to black";
                EXPECT_EQ(on.Pixel(kMiddle.x, kMiddle.y), off.Pixel(kMiddle.x, kMiddle.y));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// Without its shader the game would run on with no post-processing: attaching it refuses instead.
TEST(GamePostprocessingTest, AShaderThatDoesNotCompileIsRefusedWhenAttached) {
    std::string why;
    auto renderer = testing::MakeOffscreenRenderer(32, 32, why);
    if (!renderer) GTEST_SKIP() << "no OpenGL context: " << why;
    testing::TempDir assets;
    std::filesystem::create_directories(assets / "shaders");
    std::string shader;
    {
        std::ifstream in(GamePostprocessing::ShaderPath(), std::ios::binary);
        shader.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The function is put before the last main(), at file scope, and uses a name that is declared
    // nowhere. The rest of the shader stays as shipped, so this line alone makes compiling fail.
    shader.insert(shader.rfind("void main()"), "vec4 broken() { return undeclared_value; }\n");
    // The temporary stream closes the file at the end of the statement, so the whole text is on
    // disk before Load reads it.
    std::ofstream(assets / "shaders" / "postprocess.glsl") << shader;
    TextResources::SetAssetsDir(assets.Path());
    auto post = GamePostprocessing::Load();
    // The source has already been read by Load, so the usual directory can be restored at once.
    // Load itself succeeds, because compiling waits until Attach.
    TextResources::SetAssetsDir({});
    CaptureLogs(true);
    try {
        post->Attach(*renderer);
        // Records the failure without leaving the test, so log capturing is still switched off
        // below.
        ADD_FAILURE() << "attached a shader that does not compile";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("does not compile"), std::string::npos) << e.what();
    }
    CaptureLogs(false);
}

}  // namespace
}  // namespace ck
