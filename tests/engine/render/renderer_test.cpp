// The frame on a real (offscreen) GL context: clears and viewports, lit faces, instanced batches, text,
// post-processing and overlay order, depth texture, camera targets, capture and the runtime hook.
#include "engine/render/renderer.h"

#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/render.h"
#include "support/offscreen_renderer.h"
#include "tests/engine/render/render_test_util.h"

namespace ck {
namespace {

using testing::AddCamera;
using testing::AddPiece;
using testing::ColorNear;

// The base supplies `renderer`, which draws into a 64 by 64 frame; tests may resize it or reset it
// early.
class RendererTest : public testing::OffscreenTest {};

TEST_F(RendererTest, CamerasClearTheirViewportsInDepthOrder) {
    Scene scene("s", 0);
    auto& back = AddCamera(scene, {1, 0, 0, 1});
    back.SetDepth(0);
    auto& right = AddCamera(scene, {0, 1, 0, 1}, {}, {}, "Untagged");
    // The right half of the frame, pixel columns 32 to 63.
    right.SetRect({0.5f, 0, 0.5f, 1});
    right.SetDepth(1);
    // Created before the others but drawn last: a depth-only clear keeps the colour beneath it.
    auto& top = AddCamera(scene, {0, 0, 1, 1}, {}, {}, "Untagged");
    top.SetRect({0, 0.5f, 1, 0.5f});
    top.SetDepth(2);
    // This camera's blue background must therefore show up nowhere.
    top.SetClearFlags(Camera::ClearFlags::DepthOnly);
    renderer->Render(scene);
    Image image = renderer->ReadPixels();
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    // Expected picture: red in columns 0 to 31 and green from 32 on, in the upper half too. Pixel
    // (58, 58) lies inside the third viewport and still has to be green; (31, 31) and (32, 31) sit
    // on either side of the edge.
    EXPECT_TRUE(ColorNear(image.Pixel(5, 5), {1, 0, 0}));
    EXPECT_TRUE(ColorNear(image.Pixel(58, 5), {0, 1, 0}));
    EXPECT_TRUE(ColorNear(image.Pixel(58, 58), {0, 1, 0}));
    EXPECT_TRUE(ColorNear(image.Pixel(31, 31), {1, 0, 0}));
    EXPECT_TRUE(ColorNear(image.Pixel(32, 31), {0, 1, 0}));
    EXPECT_EQ(renderer->Stats().cameras, 3);
}

TEST_F(RendererTest, ResizingTheWindowResizesTheFrameAndTheScreen) {
    // The new size has to reach both the renderer and Input, which other code asks for the screen
    // size.
    renderer->SetSize({32, 48});
    EXPECT_EQ(renderer->Size(), glm::ivec2(32, 48));
    EXPECT_EQ(Input::ScreenSize(), glm::ivec2(32, 48));
    Scene scene("s", 0);
    AddCamera(scene, {0, 1, 0, 1});
    renderer->Render(scene);
    Image image = renderer->ReadPixels();
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 48);
    // The last pixel of the new size, so a viewport still using the old one would be noticed.
    EXPECT_TRUE(ColorNear(image.Pixel(31, 47), {0, 1, 0}));
    // Destroying the renderer has to undo its change to the global screen size.
    renderer.reset();
    EXPECT_NE(Input::ScreenSize(), glm::ivec2(32, 48))
        << "the screen size from before the renderer comes back";
}

TEST_F(RendererTest, ClearColourReachesTheFramebuffer) {
    Scene scene("s", 0);
    // Three different channel values (51, 102 and 153 of 255) would show swapped channels or an
    // unwanted gamma step.
    AddCamera(scene, {0.2f, 0.4f, 0.6f, 1});
    renderer->Render(scene);
    Image image = renderer->ReadPixels();
    for (auto [x, y] : {std::pair{0, 0}, {63, 63}, {32, 17}})
        EXPECT_TRUE(ColorNear(image.Pixel(x, y), {0.2f, 0.4f, 0.6f}));
}

struct LightCase {
    const char* name;
    glm::vec3 lightEuler;  // the light travels along its forward
    float diffuse;         // cosine between the box's front face normal and the way to the light
};
void PrintTo(const LightCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes in through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class LitBoxTest : public RendererTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LitBoxTest, FrontFaceCoversTheCentreWithItsLitColour) {
    // Sky and ground get the same value, so the ambient share is 0.2 whichever way a face looks.
    RenderSettings::SetAmbientSkyColor(glm::vec3(0.2f));
    RenderSettings::SetAmbientGroundColor(glm::vec3(0.2f));
    Scene scene("s", 0);
    AddCamera(scene, {0, 0, 0, 1});
    auto& sun = scene.CreateGameObject("Sun");
    sun.GetTransform().SetEulerAngles(GetParam().lightEuler);
    auto& light = sun.AddComponent<Light>();
    light.SetColor(glm::vec3(1.0f));
    light.SetIntensity(0.6f);
    glm::vec3 albedo(1.0f, 0.5f, 0.25f);
    // The box is centred at z = 3, so the face the camera sees lies at z = 2.5 and looks back
    // along -z.
    AddPiece(scene, PrimitiveType::Box, {0, 0, 3}, glm::vec3(1), Material::Lit(glm::vec4(albedo, 1)));
    renderer->Render(scene);
    Image image = renderer->ReadPixels();
    // Ambient plus intensity times cosine, scaled by the albedo. Head on that is 0.2 + 0.6 = 0.8,
    // giving (0.8, 0.4, 0.2) or 204, 102, 51; at sixty degrees it is 0.2 + 0.3 = 0.5.
    EXPECT_TRUE(ColorNear(image.Pixel(32, 32), albedo * (0.2f + 0.6f * GetParam().diffuse), 2.0f));
    EXPECT_TRUE(ColorNear(image.Pixel(1, 1), {0, 0, 0}))
        << "the box is one unit wide at three units: not the corner";
}

// Light from behind has a cosine of -1, but the expected share is 0: a face turned away keeps its
// ambient colour and gets no darker.
INSTANTIATE_TEST_SUITE_P(Lights, LitBoxTest,
                         ::testing::Values(LightCase{"HeadOn", {0, 0, 0}, 1.0f},
                                           LightCase{"Sixty", {0, 60, 0}, 0.5f},
                                           LightCase{"FromTheSide", {0, 90, 0}, 0.0f},
                                           LightCase{"FromBehind", {0, 180, 0}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A grid of boxes filling an orthographic view; the box at the centre has a red property block.
void BuildCrowd(Scene& scene, int count, const std::shared_ptr<Material>& material) {
    // Fifty boxes to a row, rows stacked upwards. 2000 boxes make 40 rows, with centres from -19.6
    // to 19.6 across and -15.6 to 15.6 up. With half extents of 0.35 they stay inside a square
    // view of orthographic size 20, so none is culled.
    for (int i = 0; i < count; ++i) {
        glm::vec3 p((static_cast<float>(i % 50) - 24.5f) * 0.8f, (static_cast<float>(i / 50) - 19.5f) * 0.8f,
                    10);
        auto& r = AddPiece(scene, PrimitiveType::Box, p, glm::vec3(0.7f), material);
        // Index 1025 is row 20, column 25, with its centre at (0.4, 0.4). Smaller crowds, such as
        // the 200 and 300 used below, have no red box.
        if (i == 20 * 50 + 25) {
            MaterialPropertyBlock block;
            block.SetColor("_BaseColor", {1, 0, 0, 1});
            r.SetPropertyBlock(block);
        }
    }
}

TEST_F(RendererTest, ACrowdSharingMeshAndMaterialIsOneInstancedDraw) {
    auto white = Material::Unlit({1, 1, 1, 1});
    // Returns the stats by value, so the first result survives the second frame. The material is
    // made outside and shared by both runs.
    auto drawCalls = [&](int count) {
        Scene scene("s", 0);
        auto& camera = AddCamera(scene, {0, 0, 0, 1});
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(20);
        BuildCrowd(scene, count, white);
        renderer->Render(scene);
        return renderer->Stats();
    };
    FrameStats small = drawCalls(200);
    FrameStats crowd = drawCalls(2000);
    EXPECT_EQ(crowd.drawCalls, small.drawCalls) << "draw calls must not grow with the crowd";
    // The box with the red block is part of this one draw, since a base colour override is carried
    // per instance.
    EXPECT_EQ(crowd.drawCalls, 1);
    EXPECT_EQ(crowd.batches, 1);
    EXPECT_EQ(crowd.instances, 2000);
    // A box has 12 triangles, two for each face.
    EXPECT_EQ(crowd.triangles, 2000 * 12);
    // The scene is already gone, but the last frame, the one with 2000 boxes, can still be read.
    Image image = renderer->ReadPixels();
    // The view is 40 units over 64 pixels, so the centre of pixel 32 lies at about 0.31, inside
    // the red box's 0.05 to 0.75. Pixel 28 lies at about -2.19, inside the white box around -2.
    EXPECT_TRUE(ColorNear(image.Pixel(32, 32), {1, 0, 0})) << "the block's colour travels with its instance";
    EXPECT_TRUE(ColorNear(image.Pixel(28, 32), {1, 1, 1}));
}

TEST_F(RendererTest, BatchesSplitByMaterialAndByBlocksBeyondTheInstancedColours) {
    Scene scene("s", 0);
    auto& camera = AddCamera(scene, {0, 0, 0, 1});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(20);
    auto white = Material::Unlit({1, 1, 1, 1});
    BuildCrowd(scene, 300, white);
    AddPiece(scene, PrimitiveType::Box, {-2, -2, 10}, glm::vec3(1), Material::Unlit({0, 1, 0, 1}));
    auto& odd = AddPiece(scene, PrimitiveType::Box, {2, -2, 10}, glm::vec3(1), white);
    MaterialPropertyBlock block;
    // A value other than the instanced colours cannot ride along with the instances, so this box
    // needs a batch of its own despite sharing mesh and material.
    block.SetFloat("_Glow", 1.0f);
    odd.SetPropertyBlock(block);
    // Same material but another mesh, which also splits the batch.
    AddPiece(scene, PrimitiveType::Sphere, {2, 2, 10}, glm::vec3(1), white);
    AddPiece(scene, PrimitiveType::Box, {0, 0, -10}, glm::vec3(1), white);  // behind the camera: culled
    renderer->Render(scene);
    const FrameStats& s = renderer->Stats();
    EXPECT_EQ(s.batches, 4);  // the crowd, the green box, the odd block, the sphere
    // 300 from the crowd plus the green box, the odd one and the sphere; the culled box is not
    // counted.
    EXPECT_EQ(s.instances, 303);
}

struct TextCase {
    const char* name;
    bool world;
    std::string text;
    bool expectInk;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextTest : public RendererTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTest, TextDrawsGlyphPixelsInItsColour) {
    // Fatal, because the overlay case dereferences the default font.
    ASSERT_TRUE(Font::Default()) << "DejaVu Sans not found (fonts-dejavu-core)";
    Scene scene("s", 0);
    auto& camera = AddCamera(scene, {0, 0, 0, 1});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(2);
    glm::vec4 color(1.0f, 0.9f, 0.1f, 1.0f);
    if (GetParam().world) {
        auto& o = scene.CreateGameObject("Count");
        o.GetTransform().SetPosition({0, 0, 5});
        auto& text = o.AddComponent<TextMesh>();
        text.SetText(GetParam().text);
        text.SetCharacterSize(2.0f);  // half the view's height
        text.SetColor(color);
    } else {
        // The callback runs during the Render below, while the captured colour still exists. The
        // text is placed at (32, 32), the middle of the frame.
        renderer->AddOverlay([&](OverlayPainter& p) {
            p.DrawText(*Font::Default(), GetParam().text, {32, 32}, 28, color);
        });
    }
    renderer->Render(scene);
    Image image = renderer->ReadPixels();
    int ink = testing::BrightPixels(image);
    // Empty text and bare spaces have to leave the black background untouched.
    if (!GetParam().expectInk) {
        EXPECT_EQ(ink, 0);
        return;
    }
    // Loose limits: enough pixels to be glyphs, but fewer than half the frame, as a filled
    // rectangle might give.
    EXPECT_GT(ink, 60);
    EXPECT_LT(ink, 64 * 64 / 2);
    // Centred: ink on both sides of the middle, none in the outer columns.
    int left = 0, right = 0, edge = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            auto p = image.Pixel(x, y);
            // The text's red is full and the background is black, so the red channel tells ink
            // from background.
            if (p.x < 128) continue;
            (x < 32 ? left : right)++;
            if (x < 2 || x > 61) ++edge;
            // The text's blue is 0.1, about 26 of 255; white glyphs would give 255.
            EXPECT_LT(p.z, 100) << "glyphs take the text's colour";
        }
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    EXPECT_EQ(edge, 0);
}

// The renderer draws the texts that are enabled on active objects, whatever happened to them since.
TEST_F(RendererTest, WorldTextShowsWhileEnabledOnAnActiveObject) {
    ASSERT_TRUE(Font::Default()) << "DejaVu Sans not found (fonts-dejavu-core)";
    Scene scene("s", 0);
    auto& camera = AddCamera(scene, {0, 0, 0, 1});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(2);
    auto& o = scene.CreateGameObject("Count");
    o.GetTransform().SetPosition({0, 0, 5});
    auto& text = o.AddComponent<TextMesh>();
    text.SetText("88");
    text.SetCharacterSize(2.0f);
    // Draws a new frame on each call, so every check sees the state set just before it.
    auto ink = [&] {
        renderer->Render(scene);
        return testing::BrightPixels(renderer->ReadPixels());
    };
    EXPECT_GT(ink(), 60);
    o.SetActive(false);
    EXPECT_EQ(ink(), 0) << "inactive object";
    o.SetActive(true);
    text.SetEnabled(false);
    EXPECT_EQ(ink(), 0) << "disabled text";
    text.SetEnabled(true);
    EXPECT_GT(ink(), 60);
    Scene other("other", 1);
    other.CreateGameObject("Elsewhere").AddComponent<TextMesh>().SetText("88");
    // This scene's own text is switched off first, so any ink left could only come from the other
    // scene.
    o.SetActive(false);
    EXPECT_EQ(ink(), 0) << "another scene's text is not this camera's";
}

// The Cyrillic case takes two bytes per letter in UTF-8, so drawing it byte by byte would not give
// the right glyphs.
INSTANTIATE_TEST_SUITE_P(Kinds, TextTest,
                         ::testing::Values(TextCase{"World", true, "88", true},
                                           TextCase{"Overlay", false, "88", true},
                                           TextCase{"WorldCyrillic", true, "Жж", true},
                                           TextCase{"WorldEmpty", true, "", false},
                                           TextCase{"Spaces", false, "   ", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two passes, picked by index: 0 is Solid, 1 is Invert. The uniforms above the first #pass serve
// both. The RED keyword switches Solid from the tint to plain red.
constexpr const char* kTestShader = R"(uniform sampler2D _MainTex;
uniform vec4 _Tint;
#pass Solid
#fragment
void main() {
#ifdef RED
    ck_FragColor = vec4(1.0, 0.0, 0.0, 1.0);
#else
    ck_FragColor = _Tint;
#endif
}
#pass Invert
#fragment
void main() {
    vec4 c = texture(_MainTex, ck_UV);
    ck_FragColor = vec4(1.0 - c.rgb, 1.0);
}
)";

// The fields choose one Blit call: material or none, pass, size of the destination, and whether
// the source is also the target.
struct BlitCase {
    const char* name;
    std::function<void(Material&)> setup;  // on a fresh material of the test shader
    // When false, Blit gets a null material and has to copy the source unchanged.
    bool useMaterial;
    int pass;
    glm::ivec2 destination;
    bool self;
    glm::vec3 expected;
};
void PrintTo(const BlitCase& c, std::ostream* os) {
    *os << c.name;
}

class BlitTest : public RendererTest, public ::testing::WithParamInterface<BlitCase> {};

TEST_P(BlitTest, BlitDrawsTheSourceThroughTheMaterialPass) {
    auto shader = Shader::FromSource("test", kTestShader);
    ASSERT_TRUE(shader.shader) << shader.error;
    Material material(shader.shader);
    // Set globally before the case's own setup, so a material without its own tint shows green and
    // one with its own value has to override it.
    Shader::SetGlobalVector("_Tint", {0, 1, 0, 1});
    GetParam().setup(material);
    RenderTexture source(32, 32);
    Graphics::Clear(source, {0.2f, 0.4f, 0.6f, 1});
    RenderTexture destination(GetParam().destination.x, GetParam().destination.y);
    // Drawing onto itself must behave as if the source had been read in full first; in GL,
    // sampling a texture while rendering to it is undefined.
    RenderTexture& target = GetParam().self ? source : destination;
    Graphics::Blit(source, target, GetParam().useMaterial ? &material : nullptr, GetParam().pass);
    Image image = target.ReadPixels();
    ASSERT_EQ(image.width, target.Width());
    // Two opposite corners and a point between them, to show that the whole target was covered.
    for (auto [x, y] :
         {std::pair{0, 0}, {image.width - 1, image.height - 1}, {image.width / 2, image.height / 3}})
        EXPECT_TRUE(ColorNear(image.Pixel(x, y), GetParam().expected, 2.0f)) << "at " << x << ", " << y;
    // Any temporary texture taken for the blit has to be given back by now.
    EXPECT_EQ(RenderTexture::TakenTemporaryCount(), 0u);
}

// The Invert cases turn (0.2, 0.4, 0.6) into (0.8, 0.6, 0.4). The source is one flat colour, so
// copying to a smaller size must not change it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlitTest,
    ::testing::Values(
        BlitCase{"GlobalValue", [](Material&) {}, true, 0, {16, 16}, false, {0, 1, 0}},
        BlitCase{"MaterialValueBeatsGlobal",
                 [](Material& m) {
                     m.SetColor("_Tint", {0, 0, 1, 1});
                 },
                 true,
                 0,
                 {16, 16},
                 false,
                 {0, 0, 1}},
        BlitCase{"Keyword", [](Material& m) { m.EnableKeyword("RED"); }, true, 0, {16, 16}, false, {1, 0, 0}},
        BlitCase{"KeywordOffAgain",
                 [](Material& m) {
                     m.EnableKeyword("RED");
                     // Turning the keyword off has to bring back the variant without RED, which
                     // shows the green global.
                     m.DisableKeyword("RED");
                 },
                 true,
                 0,
                 {16, 16},
                 false,
                 {0, 1, 0}},
        BlitCase{"SourcePass", [](Material&) {}, true, 1, {32, 32}, false, {0.8f, 0.6f, 0.4f}},
        BlitCase{"CopyScaled", [](Material&) {}, false, 0, {16, 8}, false, {0.2f, 0.4f, 0.6f}},
        BlitCase{"OntoItself", [](Material&) {}, true, 1, {32, 32}, true, {0.8f, 0.6f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, PostProcessingRunsBetweenTheWorldAndTheOverlay) {
    auto shader = Shader::FromSource("test", kTestShader);
    ASSERT_TRUE(shader.shader) << shader.error;
    Material invert(shader.shader);
    Scene scene("s", 0);
    auto& camera = AddCamera(scene, {0.2f, 0.4f, 0.6f, 1});
    int calls = 0;
    // Runs once per camera; with a single camera in the scene the counter must end at 1.
    renderer->AddPostProcess([&](CameraFrame& frame) {
        ++calls;
        EXPECT_EQ(&frame.camera, &camera);
        EXPECT_EQ(frame.colorTarget.Size(), glm::ivec2(64, 64));
        EXPECT_GT(frame.colorTarget.DepthBits(), 0);
        // Source and target are the same texture here, as for any effect that changes the frame in
        // place.
        Graphics::Blit(frame.colorTarget, frame.colorTarget, &invert, 1);
    });
    // Covers pixels 0 to 15 both ways: (8, 8) is inside and (20, 8) just outside. Drawn before the
    // inversion, the white square would come out black.
    renderer->AddOverlay([](OverlayPainter& p) { p.DrawRect({0, 0, 16, 16}, {1, 1, 1, 1}); });
    renderer->Render(scene);
    Image image = renderer->ReadPixels();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ColorNear(image.Pixel(40, 40), {0.8f, 0.6f, 0.4f}, 2.0f)) << "the world is post-processed";
    EXPECT_TRUE(ColorNear(image.Pixel(8, 8), {1, 1, 1})) << "the overlay is drawn after post-processing";
    EXPECT_TRUE(ColorNear(image.Pixel(20, 8), {0.8f, 0.6f, 0.4f}, 2.0f));
}

TEST_F(RendererTest, DepthTextureHoldsTheSceneDepthForThePasses) {
    auto shader = Shader::FromSource("depth", R"(uniform sampler2D _CameraDepthTexture;
#pass Show
#fragment
void main() { ck_FragColor = vec4(texture(_CameraDepthTexture, ck_UV).rrr, 1.0); }
)");
    ASSERT_TRUE(shader.shader) << shader.error;
    Material show(shader.shader);
    Scene scene("s", 0);
    auto& camera = AddCamera(scene, {0, 0, 0, 1});
    // Asks for the camera's depth as a texture, which the pass reads through the global
    // _CameraDepthTexture.
    camera.SetDepthTextureMode(true);
    camera.SetFarClipPlane(20);
    AddPiece(scene, PrimitiveType::Box, {0, 0, 3}, glm::vec3(1), Material::Default());
    renderer->AddPostProcess([&](CameraFrame& frame) {
        // The global must be this very frame's depth texture, not one left from another target.
        EXPECT_EQ(Shader::GetGlobalTexture("_CameraDepthTexture"), frame.colorTarget.DepthTexture());
        // Replaces the colour with the depth as grey, so the checks below can read depth from the
        // red channel.
        Graphics::Blit(frame.colorTarget, frame.colorTarget, &show, 0);
    });
    renderer->Render(scene);
    Image image = renderer->ReadPixels();
    EXPECT_LT(image.Pixel(32, 32).x, 250) << "the box is nearer than the far plane";
    EXPECT_GT(image.Pixel(32, 32).x, 100) << "a perspective depth buffer keeps most values near 1";
    // The cleared depth is 1.0, which maps to 255 without rounding, so the comparison can be
    // exact.
    EXPECT_EQ(image.Pixel(1, 1).x, 255) << "nothing drawn: the cleared depth";
}

TEST_F(RendererTest, CamerasWithATargetDrawIntoItAndNotOnScreen) {
    Scene scene("s", 0);
    AddCamera(scene, {0, 0, 1, 1});
    auto& preview = AddCamera(scene, {1, 1, 0, 1}, {}, {}, "Untagged");
    // The test keeps its own handle to the texture so it can read the picture back after
    // rendering.
    auto target = std::make_shared<RenderTexture>(32, 16, 24);
    preview.SetTargetTexture(target);
    renderer->Render(scene);
    // The second camera's yellow must not show on screen: its target takes it out of the window's
    // frame.
    EXPECT_TRUE(ColorNear(renderer->ReadPixels().Pixel(32, 32), {0, 0, 1}));
    Image picture = target->ReadPixels();
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 16);
    EXPECT_TRUE(ColorNear(picture.Pixel(31, 15), {1, 1, 0}));
    // One camera on demand, as start-up previews are made.
    preview.SetBackgroundColor({1, 0, 1, 1});
    // Draws this camera alone, without a full frame. The background has just changed, so magenta
    // proves that the target was drawn again.
    preview.Render();
    EXPECT_TRUE(ColorNear(target->ReadPixels().Pixel(0, 0), {1, 0, 1}));
}

TEST_F(RendererTest, ThePngHasTheTopRowFirstAndReadsBackTheSame) {
    Scene scene("s", 0);
    AddCamera(scene, {1, 0, 0, 1});
    auto& bottom = AddCamera(scene, {0, 1, 0, 1}, {}, {}, "Untagged");
    // A quarter of 64 rows, so green fills rows 0 to 15 at the bottom.
    bottom.SetRect({0, 0, 1, 0.25f});
    bottom.SetDepth(1);
    renderer->Render(scene);
    Image image = renderer->ReadPixels();
    EXPECT_TRUE(ColorNear(image.Pixel(0, 0), {0, 1, 0})) << "row 0 is the bottom";
    EXPECT_TRUE(ColorNear(image.Pixel(0, 63), {1, 0, 0}));
    // The process id keeps test processes running side by side from writing the same file.
    auto path =
        std::filesystem::temp_directory_path() / ("ck-render-test-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(image.SavePng(path), "");
    ImageLoadResult loaded = Image::Load(path);
    // Removed before the checks on the loaded image, so a failure there leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.image.width, 64);
    // PNG is lossless, so the bytes must match exactly. That also needs loading to undo the flip
    // made by saving, with row 0 at the bottom again.
    EXPECT_EQ(loaded.image.pixels, image.pixels);
}

TEST_F(RendererTest, TheRuntimeHookRendersEveryFrameAndCapturesOnRequest) {
    Runtime runtime;
    runtime.RegisterScene(0, "s", [](Scene& scene) { AddCamera(scene, {0, 0.5f, 0, 1}); });
    runtime.LoadScene(0);
    // From here on Step also renders the loaded scene, without a call to Render.
    renderer->Install(runtime);
    runtime.Step();
    EXPECT_EQ(renderer->Stats().cameras, 1);
    // Without a request, a frame leaves no capture to take.
    EXPECT_FALSE(renderer->TakeCapture());
    renderer->CaptureNextFrame();
    runtime.Step();
    auto capture = renderer->TakeCapture();
    ASSERT_TRUE(capture);
    EXPECT_TRUE(ColorNear(capture->Pixel(10, 10), {0, 0.5f, 0}, 1.5f));
    EXPECT_FALSE(renderer->TakeCapture()) << "a capture is handed over once";
    renderer.reset();
    // A hook left in the runtime would call into the destroyed renderer here.
    runtime.Step();  // the hook went with the renderer
}

// Everything the layer draws keeps to what OpenGL ES 3.0 has: an ES context draws the same picture.
TEST(RendererGles, AnEsContextDrawsWhatDesktopGlDraws) {
    // No fixture here: only one renderer may exist at a time, and this test creates two in turn.
    testing::PrepareOffscreenGl();
    auto shader = Shader::FromSource("test", kTestShader);
    ASSERT_TRUE(shader.shader) << shader.error;
    // Shader and material are made before any context exists and then serve both, so nothing tied
    // to the first context may be reused in the second.
    Material invert(shader.shader);
    auto draw = [&](bool gles) -> Image {
        Renderer::Options options;
        options.width = 48;
        options.height = 64;
        options.offscreen = true;
        options.gles = gles;
        auto created = Renderer::Create(options);
        // An empty image stands for a context that could not be created; the caller then skips
        // instead of failing.
        if (!created.renderer) return {};
        EXPECT_EQ(created.renderer->IsGles(), gles);
        Scene scene("s", 0);
        AddCamera(scene, {0.3f, 0.6f, 0.9f, 1}, {0, 1, -4}, {10, 0, 0});
        AddPiece(scene, PrimitiveType::Capsule, {0, 0.5f, 2}, glm::vec3(1), Material::Lit({1, 0.4f, 0.2f, 1}))
            .GetGameObject()
            .GetTransform()
            .SetEulerAngles({0, 30, 20});
        auto& text = scene.CreateGameObject("t").AddComponent<TextMesh>();
        text.GetTransform().SetPosition({0, 2.5f, 2});
        text.SetText("12");
        auto post = created.renderer->AddPostProcess(
            [&](CameraFrame& f) { Graphics::Blit(f.colorTarget, f.colorTarget, &invert, 1); });
        created.renderer->AddOverlay([](OverlayPainter& p) {
            p.DrawText(*Font::Default(), "A", {24, 8}, 14, {1, 1, 1, 1});
        });
        created.renderer->Render(scene);
        Image image = created.renderer->ReadPixels();
        // The callback refers to the outer material, so it is taken out before the renderer goes
        // at the end of this call.
        created.renderer->RemovePostProcess(post);
        return image;
    };
    Image desktop = draw(false);
    Image es = draw(true);
    if (desktop.Empty() || es.Empty()) GTEST_SKIP() << "no desktop GL or no ES context here";
    // Fatal, because the loop indexes both arrays by the size of one.
    ASSERT_EQ(es.pixels.size(), desktop.pixels.size());
    int worst = 0;
    // The bytes are widened to int before subtracting, so a negative difference does not wrap.
    for (std::size_t i = 0; i < es.pixels.size(); ++i)
        worst = std::max(worst, std::abs(es.pixels[i] - desktop.pixels[i]));
    // Two steps of 255 leave room for rounding differences between the contexts.
    EXPECT_LE(worst, 2);
    // Guards against two equally blank pictures. The inverted background is (0.7, 0.4, 0.1), at
    // most about 179 of 255, so it stays under the threshold of 200.
    EXPECT_GT(testing::BrightPixels(es, 200), 20) << "something was drawn";
}

TEST_F(RendererTest, OnlyOneRendererAtATime) {
    // The fixture's renderer is still alive, so creation must fail with a message and leave no
    // second renderer.
    auto second = Renderer::Create({});
    EXPECT_FALSE(second.renderer);
    EXPECT_THAT(second.error, ::testing::HasSubstr("exists"));
}

TEST(RendererCreate, SaysInOneLineWhyThereIsNoContext) {
    testing::PrepareOffscreenGl();
    const char* previous = getenv("SDL_VIDEODRIVER");
    // Copied, because the pointer from getenv may go stale once setenv changes the variable.
    std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // SDL's dummy driver has no GL at all
    auto created = Renderer::Create({});
    // Restored before the checks, so a failure cannot leave later tests on the dummy driver. A
    // variable that was unset is removed again, not set to empty.
    if (previous)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(created.renderer);
    EXPECT_THAT(created.error, ::testing::HasSubstr("dummy"));
    EXPECT_EQ(created.error.find('\n'), std::string::npos);
    // A failed creation must not stay registered as the current renderer, or it would block the
    // next one.
    EXPECT_EQ(Renderer::Current(), nullptr);
}

}  // namespace
}  // namespace ck
