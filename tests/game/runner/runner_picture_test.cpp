// Pictures of the runner on the offscreen renderer (skipped where no GL context can be made): the crowd
// shows in its colour, its size does not change the number of draw calls, and a shot drawn only at the
// end is the picture an every-frame run ends on.
#include <algorithm>
#include <set>

#include "engine/render/render.h"
#include "game/harness/runner_shot.h"
#include "tests/game/runner/runner_fixture.h"
#include "tests/support/offscreen_renderer.h"

namespace ck {
namespace {

// Pixels of `color` under any light: the same hue and saturation, any brightness in a lit range.
int PixelsOfColor(const Image& image, glm::vec4 color) {
    const glm::vec3 c(color);
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::vec3 p = glm::vec3(glm::vec4(image.Pixel(x, y))) / 255.0f;
            const float k = glm::dot(p, c) / glm::dot(c, c);
            if (k > 0.4f && k < 1.6f && glm::length(p - k * c) < 0.08f * glm::length(p)) ++n;
        }
    return n;
}

class RunnerPictureTest : public testing::RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        std::string why;
        renderer = testing::MakeOffscreenRenderer(90, 160, why);
        if (!renderer) GTEST_SKIP() << "no OpenGL context on this machine: " << why;
    }
    void TearDown() override {
        renderer.reset();
        RenderSettings::Reset();
        RunnerFixture::TearDown();
    }

    Image Picture() {
        renderer->Render(scene());
        return renderer->ReadPixels();
    }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(RunnerPictureTest, ShowsTheCrowdInItsColour) {
    Build();
    character().SetPoints(30);
    StepFor(0.5f);
    const Image withCrowd = Picture();
    character().GetGameObject().SetActive(false);
    const Image without = Picture();

    std::set<std::uint32_t> colors;
    for (std::size_t i = 0; i + 3 < withCrowd.pixels.size(); i += 4)
        colors.insert(withCrowd.pixels[i] | withCrowd.pixels[i + 1] << 8 | withCrowd.pixels[i + 2] << 16);
    EXPECT_GT(colors.size(), 50u) << "a picture, not a blank";

    const int crowd = PixelsOfColor(withCrowd, settings.look.crowdBody);
    const int rest = PixelsOfColor(without, settings.look.crowdBody);  // the crowd's badge stays
    EXPECT_GT(crowd - rest, withCrowd.width * withCrowd.height / 50) << crowd << " vs " << rest;
}

TEST_F(RunnerPictureTest, DrawCallsDoNotDependOnTheCrowdsSize) {
    Build();
    struct Frame {
        int drawCalls, instances;
    };
    auto drawCrowd = [&](int points) {
        character().SetPoints(points);
        Step();
        // Straight down from above, so the whole crowd (rows of three behind the head) is in view.
        Camera& camera = *Camera::Main();
        const float head = character().HeadPos().z;
        camera.GetTransform().SetPosition({0.0f, 100.0f, head - 340.0f});
        camera.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(350.0f);
        camera.SetFarClipPlane(500.0f);
        Picture();
        return Frame{renderer->Stats().drawCalls, renderer->Stats().instances};
    };
    const Frame small = drawCrowd(200), large = drawCrowd(2000);
    EXPECT_EQ(large.drawCalls, small.drawCalls);
    EXPECT_EQ(large.instances - small.instances, 1800) << "every member's figure (body and head, one mesh)";
}

TEST(RunnerShotTest, DrawingOnlyTheLastFrameGivesTheEveryFramePicture) {
    {
        std::string why;
        if (!testing::MakeOffscreenRenderer(16, 16, why)) GTEST_SKIP() << "no OpenGL context: " << why;
    }
    auto shoot = [](int drawn) {
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        RunnerShot::Options options;
        options.frames = 505;  // a battle: smoke, thrown runners, fighting poses
        options.size = {54, 96};
        options.drawnFrames = drawn;
        RunnerShot::Result shot = RunnerShot::Take(options);
        EXPECT_EQ(shot.error, "");
        return shot.image;
    };
    const Image everyFrame = shoot(505), lastOnly = shoot(1);
    ASSERT_EQ(lastOnly.width, 54);
    ASSERT_EQ(lastOnly.height, 96);
    EXPECT_TRUE(everyFrame.pixels == lastOnly.pixels);
    RenderSettings::Reset();
}

// A screen's picture waits for the screen, whatever the frames asked for: a point of the card beside
// its contents is the card's white.
TEST(RunnerShotTest, AScreensPictureShowsTheScreenHoweverFewFramesWereAskedFor) {
    {
        std::string why;
        if (!testing::MakeOffscreenRenderer(16, 16, why)) GTEST_SKIP() << "no OpenGL context: " << why;
    }
    struct Case {
        const char* screen;
        int frames;
    };
    for (const Case c : {Case{"summary", 100}, Case{"summary", 1}, Case{"settings", 1}, Case{"revive", 1}}) {
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        RunnerShot::Options options;
        options.frames = c.frames;
        options.size = {108, 192};
        options.postProcessing = false;
        options.screen = c.screen;
        const RunnerShot::Result shot = RunnerShot::Take(options);
        ASSERT_EQ(shot.error, "") << c.screen;
        EXPECT_GT(shot.frames, c.frames) << c.screen;
        const glm::u8vec4 card = shot.image.Pixel(13, 96);
        EXPECT_TRUE(card.x > 250 && card.y > 250 && card.z > 250)
            << c.screen << " after " << c.frames << " frames: " << int(card.x) << " " << int(card.y) << " "
            << int(card.z);
    }
    RenderSettings::Reset();
}

}  // namespace
}  // namespace ck
