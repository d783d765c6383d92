// Renders a small demo scene offscreen to a PNG, to look at what the render layer draws:
//   ck_render_demo [out.png] [width height]
// A track of boxes, a crowd of capsules with heads, the five primitives, world-space counts and an
// overlay caption.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "tests/support/demo_track.h"

using ck::testing::Piece;

// Builds a scene on top of the demo track, renders it once without a window and writes the pixels
// to a PNG. The renderer comes first, since without one there is nothing to do; then the scene is
// filled, the overlay is registered, and a single Render call draws both. Statistics and pixels
// are read after that call. A failure to create the renderer or to save the picture goes to stderr
// and ends with exit code 1.
int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "/tmp/ck_render_demo.png";
    // The size counts only when both numbers are given; with a width alone the picture stays
    // 540x960.
    int width = argc > 3 ? std::atoi(argv[2]) : 540, height = argc > 3 ? std::atoi(argv[3]) : 960;
    ck::Renderer::Options options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    auto created = ck::Renderer::Create(options);
    if (!created.renderer) {
        std::fprintf(stderr, "ck_render_demo: %s\n", created.error.c_str());
        return 1;
    }
    auto& renderer = *created.renderer;

    ck::Scene scene("Demo", 0);
    ck::testing::AddDemoTrack(scene);

    // The crowd: one body material, one head material, colours per member through property blocks.
    auto body = ck::Material::Lit({1, 1, 1, 1});
    auto head = ck::Material::Lit({1.0f, 0.86f, 0.72f, 1});
    for (int i = 0; i < 60; ++i) {
        // Eight to a row, 0.8 apart and centred on x = 0: member 0 stands at (-2.8, 4.0), and
        // member 59, in the last row of four, at (-0.4, 9.6).
        float x = (static_cast<float>(i % 8) - 3.5f) * 0.8f, z = 4.0f + static_cast<float>(i / 8) * 0.8f;
        auto& member =
            Piece(scene, "Member", ck::PrimitiveType::Capsule, {x, 0.5f, z}, {0.5f, 0.5f, 0.5f}, body);
        // The body material is shared by the whole crowd, so the colour goes into a block of the
        // member's own; setting it on the material would recolour everyone.
        ck::MaterialPropertyBlock block;
        block.SetColor("_BaseColor",
                       i % 7 == 0 ? glm::vec4(1.0f, 0.55f, 0.1f, 1) : glm::vec4(0.2f, 0.55f, 1.0f, 1));
        member.GetComponent<ck::MeshRenderer>()->SetPropertyBlock(block);
        Piece(scene, "Head", ck::PrimitiveType::Sphere, {x, 1.2f, z}, {0.42f, 0.42f, 0.42f}, head);
    }
    auto& count = scene.CreateGameObject("Count");
    // The middle of the crowd's rows, (4.0 + 9.6) / 2 = 6.8; the 35 degree tilt matches the demo
    // camera's pitch, so the text faces it.
    count.GetTransform().SetPosition({0, 3.2f, 6.8f});
    count.GetTransform().SetEulerAngles({35, 0, 0});
    auto& text = count.AddComponent<ck::TextMesh>();
    // A fixed text: keep it in step with the loop's count.
    text.SetText("60");
    text.SetCharacterSize(1.4f);

    // The primitives on the side, and an enemy group with its count.
    auto red = ck::Material::Lit({0.9f, 0.2f, 0.25f, 1});
    // The tiles' top is at y = 0, so a centre height of 0.5 rests the unit box on the track.
    Piece(scene, "Box", ck::PrimitiveType::Box, {-3, 0.5f, 16}, glm::vec3(1), red);
    Piece(scene, "Sphere", ck::PrimitiveType::Sphere, {-1.5f, 0.5f, 16}, glm::vec3(1), red);
    Piece(scene, "Capsule", ck::PrimitiveType::Capsule, {0, 1, 16}, glm::vec3(1), red);
    Piece(scene, "Cylinder", ck::PrimitiveType::Cylinder, {1.5f, 1, 16}, glm::vec3(1), red);
    auto& quad = Piece(scene, "Quad", ck::PrimitiveType::Quad, {3, 0.6f, 16}, glm::vec3(1.2f), red);
    quad.GetTransform().SetEulerAngles({0, 0, 0});
    auto& label = scene.CreateGameObject("Label");
    label.GetTransform().SetPosition({0, 3.0f, 16});
    label.GetTransform().SetEulerAngles({35, 0, 0});
    auto& l = label.AddComponent<ck::TextMesh>();
    // Greek and Cyrillic letters exercise glyphs beyond ASCII.
    l.SetText("Ωμέγα Привет 12");
    l.SetCharacterSize(0.8f);
    l.SetColor({0.15f, 0.1f, 0.3f, 1});

    // Registered before Render so that the one frame includes it. At 540x960 the strip covers y
    // 870 to 960 and the caption is placed at (270, 915); without a default font only the strip is
    // drawn.
    renderer.AddOverlay([](ck::OverlayPainter& p) {
        auto size = glm::vec2(p.Size());
        p.DrawRect({0, size.y - 90, size.x, 90}, {0, 0, 0, 0.35f});
        if (auto font = ck::Font::Default())
            p.DrawText(*font, "LEVEL 3", {size.x / 2, size.y - 45}, 48, {1, 1, 1, 1});
    });
    renderer.Render(scene);
    auto& stats = renderer.Stats();
    std::printf("%s; draw calls %d, batches %d, instances %d, triangles %lld\n", renderer.GlVersion().c_str(),
                stats.drawCalls, stats.batches, stats.instances, static_cast<long long>(stats.triangles));
    // An empty string means the file was saved.
    auto error = renderer.ReadPixels().SavePng(out);
    if (!error.empty()) {
        std::fprintf(stderr, "ck_render_demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", out.c_str(), renderer.Size().x, renderer.Size().y);
    return 0;
}
