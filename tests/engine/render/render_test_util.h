// Small helpers for the render tests: scene pieces and colour comparisons.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/render.h"

namespace ck::testing {

// With the default angles the camera looks along +z. Tests with several cameras pass "Untagged"
// for the extra ones, so that a single camera carries the main tag.
inline Camera& AddCamera(Scene& scene, glm::vec4 background, glm::vec3 position = glm::vec3(0.0f),
                         glm::vec3 euler = glm::vec3(0.0f), const char* tag = "MainCamera") {
    auto& o = scene.CreateGameObject("Camera");
    o.SetTag(tag);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    auto& camera = o.AddComponent<Camera>();
    camera.SetBackgroundColor(background);
    return camera;
}

// The material is shared, not copied: pieces given the same pointer can end up in one batch, which
// the batching tests count on.
inline MeshRenderer& AddPiece(Scene& scene, PrimitiveType type, glm::vec3 position, glm::vec3 scale,
                              std::shared_ptr<Material> material) {
    auto& o = scene.CreateGameObject("Piece");
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetLocalScale(scale);
    return o.AddComponent<MeshRenderer>(type, std::move(material));
}

// `expected` in 0..1; each channel within `tolerance` of its 8-bit value.
inline ::testing::AssertionResult ColorNear(glm::u8vec4 actual, glm::vec3 expected, float tolerance = 1.5f) {
    // Alpha is not compared. The first channel that is off ends the check, but the message shows
    // all three.
    for (int c = 0; c < 3; ++c) {
        // An expected 0.5 becomes 127.5, so the default tolerance accepts 126 to 129.
        float want = expected[c] * 255.0f;
        if (std::abs(static_cast<float>(actual[c]) - want) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << int(actual.x) << ", " << int(actual.y) << ", " << int(actual.z)
                   << ") is not near (" << expected.x * 255 << ", " << expected.y * 255 << ", "
                   << expected.z * 255 << ")";
    }
    return ::testing::AssertionSuccess();
}

// Pixels whose brightest channel is above `threshold`.
inline int BrightPixels(const Image& image, int threshold = 128) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            auto p = image.Pixel(x, y);
            // The brightest channel decides, so pure red counts as much as white; a value equal to
            // the threshold does not count.
            if (std::max({p.x, p.y, p.z}) > threshold) ++n;
        }
    return n;
}

}  // namespace ck::testing
