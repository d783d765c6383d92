// The UI drawn over the world on a real (offscreen) GL context: a panel with a rounded button and
// labels, and how its pieces batch. Skipped without a GL context.
#include "engine/ui/canvas.h"

#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "support/offscreen_renderer.h"
#include "tests/engine/render/render_test_util.h"

namespace ck {
namespace {

using testing::ColorNear;

class CanvasDrawingTest : public testing::OffscreenTest {
protected:
    CanvasDrawingTest() { size = {540, 960}; }

    RectTransform& MakeCanvas() {
        RectTransform& root = RectTransform::Create(scene, "Canvas");
        root.GetGameObject().AddComponent<Canvas>();
        root.GetGameObject().AddComponent<CanvasScaler>();
        return root;
    }
    RectTransform& Box(RectTransform& parent, const char* name, glm::vec2 center, glm::vec2 boxSize) {
        RectTransform& rt = RectTransform::Create(scene, name, &parent);
        rt.SetAnchoredPosition(center);
        rt.SetSizeDelta(boxSize);
        return rt;
    }
    UiImage& Shape(RectTransform& rt, glm::vec4 color, float radius) {
        auto& image = rt.GetGameObject().AddComponent<UiImage>();
        image.SetColor(color);
        image.SetSprite(Sprite::RoundedRect(radius));
        return image;
    }
    UiText& Label(RectTransform& rt, const std::string& text, float fontSize, glm::vec4 color) {
        auto& label = rt.GetGameObject().AddComponent<UiText>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetColor(color);
        label.SetBold(true);
        return label;
    }
    // Pixels in the rectangle (pixels) whose colour is within `tolerance` of `color`.
    static int CountNear(const Image& image, const Rect& r, glm::vec3 color, float tolerance = 40) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                n += ColorNear(image.Pixel(x, y), color, tolerance) ? 1 : 0;
        return n;
    }

    Scene scene{"ui", 0};
};

// A settings-like card over the world: everything at half the reference size (540 px wide).
TEST_F(CanvasDrawingTest, APanelWithARoundedButtonAndLabels) {
    const glm::vec3 sky(0.45f, 0.75f, 0.95f), white(1.0f), green(0.25f, 0.75f, 0.35f), ink(0.15f, 0.2f, 0.3f);
    testing::AddCamera(scene, glm::vec4(sky, 1.0f));
    RectTransform& canvas = MakeCanvas();
    RectTransform& dim = RectTransform::Create(scene, "Dim", &canvas);
    dim.FillParent();
    dim.GetGameObject().AddComponent<UiImage>().SetColor({0, 0, 0, 0.4f});
    RectTransform& card = Box(canvas, "Card", {0, 0}, {860, 1000});
    Shape(card, glm::vec4(white, 1.0f), 64);
    Label(Box(card, "Title", {0, 360}, {760, 140}), "", 100, glm::vec4(ink, 1.0f))
        .SetFormatted("Level {0}", 12);
    RectTransform& button = Box(card, "PlayButton", {0, -300}, {560, 180});
    Shape(button, glm::vec4(green, 1.0f), 90);
    button.GetGameObject().AddComponent<Button>();
    UiText& play = Label(Box(button, "Label", {0, 0}, {520, 160}), "PLAY", 96, glm::vec4(1.0f));
    play.SetOutline({0.1f, 0.4f, 0.15f, 1.0f}, 5);
    play.SetShadow({0, 0, 0, 0.35f}, {0, -8});
    // A switch: a pill with a round knob at its right end.
    RectTransform& track = Box(card, "Switch", {200, 80}, {200, 100});
    Shape(track, glm::vec4(green, 1.0f), 1e9f);
    Shape(Box(track, "Knob", {50, 0}, {84, 84}), glm::vec4(1.0f), 42);
    Label(Box(card, "SwitchLabel", {-160, 80}, {360, 100}), "Sound", 64, glm::vec4(ink, 1.0f));

    Canvas::InstallOverlay(*renderer);
    renderer->Render(scene);
    Image image = renderer->ReadPixels();
    const auto path = std::filesystem::path(::testing::TempDir()) / "ui_panel.png";
    ASSERT_EQ(image.SavePng(path), "");
    std::cout << "picture: " << path.string() << "\n";

    const glm::vec3 dimmedSky = sky * 0.6f;
    EXPECT_TRUE(ColorNear(image.Pixel(5, 5), dimmedSky, 2)) << "the world shows, dimmed, around the card";
    EXPECT_TRUE(ColorNear(image.Pixel(270, 480), white, 2)) << "the card";
    // The card's corners are rounded (radius 32 px): its very corner pixel is the dimmed world.
    EXPECT_TRUE(ColorNear(image.Pixel(56, 231), dimmedSky, 3));
    EXPECT_TRUE(ColorNear(image.Pixel(60, 260), white, 3));
    // The button: a pill 280 x 90 px centred at (270, 330); its bounding box's corner is card, its
    // rounded end and its straight band are green.
    const Rect b{130, 285, 280, 90};
    EXPECT_TRUE(ColorNear(image.Pixel(132, 287), white, 3)) << "outside the rounded end";
    EXPECT_TRUE(ColorNear(image.Pixel(140, 330), green, 3)) << "inside the rounded end";
    EXPECT_TRUE(ColorNear(image.Pixel(180, 290), green, 3)) << "the band between the ends";
    // The label: white glyphs with a dark green outline over the green button.
    EXPECT_GT(CountNear(image, {b.x + 60, b.y + 15, 160, 60}, white, 30), 400);
    EXPECT_GT(CountNear(image, {b.x + 60, b.y + 15, 160, 60}, {0.1f, 0.4f, 0.15f}, 40), 200);
    // The title: dark glyphs on the card.
    EXPECT_GT(CountNear(image, {100, 630, 340, 60}, ink, 60), 600);
    // The switch's knob: white at its centre, green beside it on the track.
    EXPECT_TRUE(ColorNear(image.Pixel(395, 520), white, 3));
    EXPECT_TRUE(ColorNear(image.Pixel(330, 520), green, 3));
}

// Solid and rounded images share one texture, so a run of them is one draw call; a text between them
// (on its font's atlas) splits the run.
TEST_F(CanvasDrawingTest, ImagesBatchUntilATextComesBetween) {
    RectTransform& canvas = MakeCanvas();
    UiText* text = nullptr;
    for (int i = 0; i < 8; ++i) {
        Shape(Box(canvas, "Piece", {-300.0f + 80.0f * i, 0}, {60, 60}), glm::vec4(1), i % 2 ? 20.0f : 0.0f);
        if (i == 3) text = &Label(Box(canvas, "Text", {0, 300}, {400, 100}), "between", 40, glm::vec4(1));
    }
    text->SetEnabled(false);
    Canvas::InstallOverlay(*renderer);
    renderer->Render(scene);
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    if (!Font::Default()) GTEST_SKIP() << "no font for the text";
    text->SetEnabled(true);
    renderer->Render(scene);
    EXPECT_EQ(renderer->Stats().drawCalls, 3);
}

}  // namespace
}  // namespace ck
