// Rotate against glm's quaternion times vector: the same bits for every input, signed zeros included.
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace ck {
namespace {

bool SameBits(glm::vec3 a, glm::vec3 b) {
    for (int i = 0; i < 3; ++i) {
        if (std::isnan(a[i]) && std::isnan(b[i])) continue;  // a NaN's payload is not kept by either
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return false;
    }
    return true;
}

TEST(Transform, RotateGivesGlmsBitsForEveryKindOfInput) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> any(-1e3f, 1e3f);
    const float inf = std::numeric_limits<float>::infinity();
    // Components drawn from the awkward values as often as from the plain ones.
    const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-30f, -1e-41f, 1e30f, inf, -inf};
    auto component = [&] { return random() % 3 == 0 ? special[random() % std::size(special)] : any(random); };
    for (int i = 0; i < 200000; ++i) {
        glm::quat q = i % 4 == 0   ? glm::quat(1, 0, 0, 0)
                      : i % 4 == 1 ? glm::conjugate(glm::quat(1, 0, 0, 0))
                                   : glm::quat(component(), component(), component(), component());
        if (i % 4 == 3) q = glm::normalize(q);
        const glm::vec3 v(component(), component(), component());
        const glm::vec3 ours = Rotate(q, v), theirs = q * v;
        ASSERT_TRUE(SameBits(ours, theirs)) << "q (" << q.w << ", " << q.x << ", " << q.y << ", " << q.z
                                            << ") v (" << v.x << ", " << v.y << ", " << v.z << ")";
    }
}

}  // namespace
}  // namespace ck
