// Exact overlap tests between the primitive shapes, for trigger pairs.
//
// A trigger only needs to know whether two shapes overlap, not how deep: these closed-form tests
// stand in for Bullet's contact generation there (which runs GJK and EPA for every penetrating pair
// and keeps points that can outlive the overlap). Touching is not overlapping.
#pragma once

#include <glm/glm.hpp>

namespace ck::physics_detail {

// A box, sphere or capsule placed in the world.
struct Solid {
    enum class Kind { Sphere, Capsule, Box } kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};        // box axes (columns)
    glm::vec3 half{0.0f};        // box half extents
    float radius = 0.0f;         // sphere, capsule
    glm::vec3 a{0.0f}, b{0.0f};  // capsule segment ends
};

bool Overlap(const Solid& s, const Solid& t);

// Squared distances, the pieces of the tests above.
float SegmentSegmentDistance2(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1);
float SegmentBoxDistance2(glm::vec3 p0, glm::vec3 p1,
                          glm::vec3 half);  // box centred on the origin, axis-aligned

}  // namespace ck::physics_detail
