// Cameras without a GPU: the main camera, drawing order, and the world/viewport/screen conversions.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"

namespace ck {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is static state in Input, so the old value is kept for TearDown to
        // restore.
        before = Input::ScreenSize();
        // A portrait size with different sides makes swapped axes show up; its centre is (50, 100)
        // and its aspect 0.5.
        Input::SetScreenSize({100, 200});
    }
    void TearDown() override { Input::SetScreenSize(before); }

    // The scene owns the object and the camera, so the returned reference holds only as long as
    // the fixture's scene keeps them. The default tag is the one Camera::Main() looks for.
    Camera& Make(const char* tag = "MainCamera", glm::vec3 position = glm::vec3(0.0f),
                 glm::vec3 euler = glm::vec3(0.0f)) {
        auto& o = scene.CreateGameObject("Camera");
        o.SetTag(tag);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }

    glm::ivec2 before{0};
    Scene scene{"s", 0};
};

TEST_F(CameraTest, ProjectsWithXRightAndYUp) {
    Camera& camera = Make();
    EXPECT_EQ(camera.PixelRect(), glm::vec4(0, 0, 100, 200));
    // A point straight ahead lands in the middle of the screen. The z result is the distance in
    // world units, 5 here, not a normalised depth value.
    glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 50, 1e-3);
    EXPECT_NEAR(centre.y, 100, 1e-3);
    EXPECT_NEAR(centre.z, 5, 1e-5);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 5}).x, 50);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 5}).y, 100);
    // The vertical field of view spans the viewport's height.
    float top = 5.0f * std::tan(glm::radians(30.0f));
    // The default field of view is 60 degrees, half of it above the axis. At distance 5 the upper
    // edge lies at 5 * tan(30°), about 2.89, which maps to viewport y = 1.
    EXPECT_NEAR(camera.WorldToViewportPoint({0, top, 5}).y, 1.0f, 1e-4);
}

struct Pose {
    const char* name;
    glm::vec3 position, euler;
    bool orthographic;
    glm::vec4 rect;
};
// GoogleTest finds this overload by argument lookup and prints the pose's name in failures instead
// of its raw bytes.
void PrintTo(const Pose& c, std::ostream* os) {
    *os << c.name;
}

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraRoundTrip, ScreenToWorldAndBackAndRaysThroughThePoint) {
    Camera& camera = Make("MainCamera", GetParam().position, GetParam().euler);
    camera.SetOrthographic(GetParam().orthographic);
    camera.SetRect(GetParam().rect);
    // The normalised rect scaled by the screen size: RightHalf's {0.5, 0, 0.5, 1} becomes (50, 0,
    // 50, 200).
    glm::vec4 r = camera.PixelRect();
    for (glm::vec2 v : {glm::vec2(0.5f), glm::vec2(0, 0), glm::vec2(1, 1), glm::vec2(0.25f, 0.8f)}) {
        // Viewport fractions turned into pixels inside that rect. For RightHalf, (0.25, 0.8) gives
        // x = 50 + 0.25 * 50 = 62.5 and y = 0.8 * 200 = 160.
        glm::vec2 screen(r.x + v.x * r.z, r.y + v.y * r.w);
        glm::vec3 world = camera.ScreenToWorldPoint({screen, 7.0f});
        glm::vec3 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 1e-2);
        EXPECT_NEAR(back.y, screen.y, 1e-2);
        EXPECT_NEAR(back.z, 7.0f, 1e-3);
        Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5);
        // Projecting onto the forward axis measures depth rather than straight distance, so the
        // check also holds for rays through the corners.
        EXPECT_NEAR(glm::dot(ray.origin - camera.GetTransform().Position(), camera.GetTransform().Forward()),
                    camera.NearClipPlane(), 1e-3)
            << "rays start on the near plane";
        // Only x and y are compared: 20 is a length along the ray, and a slanted ray reaches less
        // depth than that.
        glm::vec3 along = camera.WorldToScreenPoint(ray.GetPoint(20.0f));
        EXPECT_NEAR(along.x, screen.x, 1e-2);
        EXPECT_NEAR(along.y, screen.y, 1e-2);
        if (GetParam().orthographic) {
            // Orthographic rays are parallel, so each one points along the camera's forward axis
            // wherever it crosses the screen.
            EXPECT_LT(glm::distance(ray.direction, camera.GetTransform().Forward()), 1e-5f);
        }
    }
}

// The poses cover no rotation, rotation about several axes, a viewport with an x offset, and an
// orthographic one with a y offset. The last argument turns the pose name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Poses, CameraRoundTrip,
    ::testing::Values(Pose{"Identity", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
                      Pose{"Turned", {3, 8, -10}, {30, 45, 10}, false, {0, 0, 1, 1}},
                      Pose{"RightHalf", {1, 2, 3}, {20, -30, 0}, false, {0.5f, 0, 0.5f, 1}},
                      Pose{"Ortho", {0, 5, 0}, {90, 0, 0}, true, {0, 0.25f, 1, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& other = Make("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = Make();
    Camera& second = Make();
    EXPECT_EQ(Camera::Main(), &first);
    // Disabling the component and, below, deactivating its object are separate ways to drop out,
    // and the next candidate takes over each time.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    other.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &other) << "the tag is read when asked";
}

TEST_F(CameraTest, CamerasWithTargetsDrawFirstThenByDepth) {
    Camera& a = Make("Untagged");
    a.SetDepth(1);
    Camera& b = Make("Untagged");
    b.SetDepth(-1);
    Camera& c = Make("Untagged");
    c.SetDepth(5);
    c.SetTargetTexture(std::make_shared<RenderTexture>(32, 16, 24));
    Camera& d = Make("Untagged");
    d.SetDepth(1);
    // c comes first despite the highest depth because it has a target texture. Then b at -1, and a
    // before d, since equal depths keep their order of creation.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&c, &b, &a, &d}));
    EXPECT_EQ(c.TargetSize(), glm::ivec2(32, 16));
    // The aspect comes from the target, 32 / 16 = 2, and not from the 100 by 200 screen.
    EXPECT_FLOAT_EQ(c.Aspect(), 2.0f);
}

}  // namespace
}  // namespace ck
