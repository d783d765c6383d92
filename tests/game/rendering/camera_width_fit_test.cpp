// CameraWidthFit: the design's horizontal view is kept on narrower screens and left alone on wider ones.
#include "game/rendering/camera_width_fit.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace ck {
namespace {

TEST(CameraWidthFit, KeepsTheDesignWidthOnTallScreensOnly) {
    constexpr float design = 1080.0f / 1920.0f;
    struct Case {
        float aspect;
        float expected;
    } cases[] = {
        {design, 60.0f},              // the design itself
        {1080.0f / 1620.0f, 60.0f},   // wider: the authored view
        {1080.0f / 2340.0f, 70.27f},  // a tall phone: tan(35.13 deg) = tan(30 deg) x 2340 / 1920
        {0.0f, 60.0f},                // no viewport yet
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraWidthFit::FieldOfViewFor(60.0f, design, c.aspect), c.expected, 0.01f) << c.aspect;
    // The horizontal half-angle is the design's on the tall screen.
    const float tall = 1080.0f / 2340.0f;
    const float fov = CameraWidthFit::FieldOfViewFor(60.0f, design, tall);
    EXPECT_NEAR(std::tan(glm::radians(fov) / 2) * tall, std::tan(glm::radians(30.0f)) * design, 1e-5f);
}

}  // namespace
}  // namespace ck
