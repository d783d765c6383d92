// The trigger overlap tests against brute force: dense sampling of the shapes, and known box poses.
#include "engine/physics/detail/overlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/quaternion.hpp>

namespace ck::physics_detail {
namespace {

// Smallest squared distance from a segment to a box centred on the origin with its sides along the
// axes, found by walking the segment. Clamping a sample to the box gives the box point nearest to
// it, so a sample inside the box counts as 0.
float SampledSegmentBox2(glm::vec3 p0, glm::vec3 p1, glm::vec3 half) {
    float best = 1e30f;
    // Both ends are sampled. The random ends lie within 3 of the origin on each axis, so a segment
    // is at most about 10.4 long, its samples about 0.0005 apart, and the sampled distance at most
    // about 0.0003 too large.
    for (int i = 0; i <= 20000; ++i) {
        glm::vec3 p = p0 + (p1 - p0) * (i / 20000.0f);
        glm::vec3 d = p - glm::clamp(p, -half, half);
        best = std::min(best, glm::dot(d, d));
    }
    return best;
}

// Samples one segment and projects each sample onto the other, which is exact for a point.
float SampledSegmentSegment2(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1) {
    float best = 1e30f;
    glm::vec3 dq = q1 - q0;
    float len2 = glm::dot(dq, dq);
    for (int i = 0; i <= 20000; ++i) {
        glm::vec3 p = p0 + (p1 - p0) * (i / 20000.0f);
        // A second segment of no length has len2 = 0. Taking t = 0 then measures to q0 and avoids
        // dividing by zero.
        float t = len2 > 0.0f ? std::clamp(glm::dot(p - q0, dq) / len2, 0.0f, 1.0f) : 0.0f;
        glm::vec3 d = p - (q0 + dq * t);
        best = std::min(best, glm::dot(d, d));
    }
    return best;
}

// Sampling only overestimates a minimum: the exact value is at most the sampled one, and close.
void ExpectMatchesSampling(float exact, float sampled) {
    // Roots are compared, not squares, so the tolerances are lengths. The small 1e-4 leaves room
    // for rounding, and the wider 2e-3 below covers the spacing of the samples.
    EXPECT_LE(std::sqrt(exact), std::sqrt(sampled) + 1e-4f);
    EXPECT_NEAR(std::sqrt(exact), std::sqrt(sampled), 2e-3f);
}

TEST(OverlapTest, SegmentBoxDistanceMatchesSampling) {
    // The seed is fixed, so a failing n printed by the trace comes back in the next run of the
    // same build.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-3.0f, 3.0f), size(0.1f, 2.0f);
    for (int n = 0; n < 100; ++n) {
        glm::vec3 half(size(rng), size(rng), size(rng));
        glm::vec3 p0(coord(rng), coord(rng), coord(rng)), p1(coord(rng), coord(rng), coord(rng));
        SCOPED_TRACE(n);
        ExpectMatchesSampling(SegmentBoxDistance2(p0, p1, half), SampledSegmentBox2(p0, p1, half));
    }
    // Degenerate segments and ones along an axis or a face.
    const glm::vec3 half(1.0f, 0.5f, 2.0f);
    // With half sizes 1, 0.5 and 2 the squared distances are, in order: 1 + 2.25 = 3.25 for the
    // outside point, 0 inside, 0 along the top face, 0.04 + 1 = 1.04 past an edge, 0.25 beside a
    // face, and 0 through the centre.
    const glm::vec3 ends[][2] = {
        {{2, 2, 2}, {2, 2, 2}},        {{0, 0, 0}, {0, 0, 0}},        {{-5, 0.5f, 0}, {5, 0.5f, 0}},
        {{-5, 0.7f, 3}, {5, 0.7f, 3}}, {{1.5f, -4, 0}, {1.5f, 4, 0}}, {{3, 3, 3}, {-3, -3, -3}},
    };
    for (auto& e : ends)
        ExpectMatchesSampling(SegmentBoxDistance2(e[0], e[1], half), SampledSegmentBox2(e[0], e[1], half));
}

TEST(OverlapTest, SegmentSegmentDistanceMatchesSampling) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coord(-2.0f, 2.0f);
    for (int n = 0; n < 60; ++n) {
        glm::vec3 p0(coord(rng), coord(rng), coord(rng)), p1(coord(rng), coord(rng), coord(rng));
        glm::vec3 q0(coord(rng), coord(rng), coord(rng)), q1(coord(rng), coord(rng), coord(rng));
        SCOPED_TRACE(n);
        ExpectMatchesSampling(SegmentSegmentDistance2(p0, p1, q0, q1),
                              SampledSegmentSegment2(p0, p1, q0, q1));
    }
    // Parallel, collinear and point-like segments.
    const glm::vec3 cases[][4] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},  {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}},  {{0, 0, 0}, {0, 0, 0}, {-1, 1, 0}, {1, 1, 0}},
        {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 0}},
    };
    // The squared distances here are 1 for the parallel pair, 1 for the gap between the collinear
    // ones, 3 for the two points, 1 for the point against a segment's middle, and 0 for the
    // crossing pair.
    for (auto& c : cases)
        ExpectMatchesSampling(SegmentSegmentDistance2(c[0], c[1], c[2], c[3]),
                              SampledSegmentSegment2(c[0], c[1], c[2], c[3]));
}

// The columns of axes are the box's own directions in world space, so axes * local + center places
// a local point. The default rotation is the identity, as glm's constructor takes w first.
Solid Box(glm::vec3 center, glm::vec3 half, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    Solid s;
    s.kind = Solid::Kind::Box;
    s.center = center;
    s.half = half;
    s.axes = glm::mat3_cast(rotation);
    return s;
}

// Two boxes are apart exactly when some axis separates them, and it is enough to try the three
// face normals of each box and the nine cross products of their edges. The cases sit just on
// either side of touching, so a forgotten axis or a wrong extent shows.
TEST(OverlapTest, BoxesOverlapOnlyWithoutASeparatingAxis) {
    const glm::quat turn45z = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    const glm::quat turn45x = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    // A box with half size 1 turned by 45 degrees reaches the square root of 2, about 1.414, along
    // the axes it was turned in.
    const float diag = std::sqrt(2.0f);
    struct Case {
        const char* name;
        Solid a, b;
        bool overlap;
    };
    // Unturned boxes with half size 1 meet at a centre distance of 2, and a face meets a turned
    // corner at 2.414. The two turned boxes meet along y at 1.414 + 1.414 = 2.828, so 3.0 leaves a
    // gap of 0.172 and 2.6 overlaps by 0.228.
    const Case cases[] = {
        {"apart along x", Box({0, 0, 0}, {1, 1, 1}), Box({2.1f, 0, 0}, {1, 1, 1}), false},
        {"overlapping faces", Box({0, 0, 0}, {1, 1, 1}), Box({1.9f, 0, 0}, {1, 1, 1}), true},
        {"one inside the other", Box({0, 0, 0}, {3, 3, 3}), Box({0.5f, 0, 0}, {0.2f, 0.2f, 0.2f}), true},
        // A diamond's corner reaches diag from its centre along x.
        {"corner short of a face", Box({0, 0, 0}, {1, 1, 1}),
         Box({1 + diag + 0.01f, 0, 0}, {1, 1, 1}, turn45z), false},
        {"corner into a face", Box({0, 0, 0}, {1, 1, 1}), Box({1 + diag - 0.01f, 0, 0}, {1, 1, 1}, turn45z),
         true},
        // Only an edge-edge axis separates these: the six face axes all overlap (by 0.59 or more).
        {"edges apart", Box({0, 0, 0}, {1, 1, 1}, turn45z), Box({0, 3.0f, 0}, {1, 1, 1}, turn45x), false},
        {"edges crossing", Box({0, 0, 0}, {1, 1, 1}, turn45z), Box({0, 2.6f, 0}, {1, 1, 1}, turn45x), true},
        {"thin plates crossing", Box({0, 0, 0}, {2, 0.05f, 0.05f}), Box({0, 0, 0}, {0.05f, 0.05f, 2}), true},
        {"thin plates stacked apart", Box({0, 0, 0}, {2, 0.05f, 0.05f}), Box({0, 0.2f, 0}, {0.05f, 0.05f, 2}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap);
        // The answer must not depend on which box comes first, although the two play different
        // parts in the axis tests.
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap);
    }
}

TEST(OverlapTest, EdgeSeparatedBoxesReallyHaveAGap) {
    // The "edges apart" pair, brute-forced: the closest approach of a grid of points of the first box
    // to the second.
    Solid a = Box({0, 0, 0}, {1, 1, 1}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    Solid b = Box({0, 3.0f, 0}, {1, 1, 1}, glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)));
    float closest = 1e30f;
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j)
            for (int k = 0; k <= 40; ++k) {
                // Local coordinates run from -1 to 1 in steps of 0.05. The half size is 1, so the
                // grid includes the faces, edges and corners.
                glm::vec3 local(i / 20.0f - 1, j / 20.0f - 1, k / 20.0f - 1);
                // Takes the grid point to world space and then into the second box's frame, where
                // the box lies along the axes and clamping works. The transpose undoes the
                // rotation because the axes are orthonormal.
                glm::vec3 p = glm::transpose(b.axes) * (a.center + a.axes * local - b.center);
                glm::vec3 d = p - glm::clamp(p, -b.half, b.half);
                closest = std::min(closest, glm::length(d));
            }
    EXPECT_GT(closest, 0.0f) << "the boxes do not touch";
    Solid moved = b;
    // The first box's top edge is at y = 1.414 and the second's bottom edge at 3 - 1.414 = 1.586,
    // a gap of 0.172. Moving down by 0.05 more than that makes them overlap by 0.05.
    moved.center.y -= closest + 0.05f;
    EXPECT_TRUE(Overlap(a, moved)) << "and they do once brought closer by more than the gap";
}

TEST(OverlapTest, RoundShapesAgainstEachOtherAndBoxes) {
    Solid sphere;
    sphere.kind = Solid::Kind::Sphere;
    sphere.radius = 0.5f;
    Solid capsule;
    capsule.kind = Solid::Kind::Capsule;
    capsule.radius = 0.25f;
    // Puts a copy of a shape at p, leaving the template as it was. A capsule is a segment with a
    // radius: its ends go 1 above and 1 below p, so it is 2.5 long in all with its caps.
    auto at = [](Solid s, glm::vec3 p) {
        if (s.kind == Solid::Kind::Capsule) {
            s.a = p - glm::vec3(0, 1, 0);
            s.b = p + glm::vec3(0, 1, 0);
        }
        s.center = p;
        return s;
    };
    const Solid box = Box({0, 0, 0}, {1, 1, 1});
    struct Case {
        const char* name;
        Solid a, b;
        bool overlap;
    };
    // The distances straddle contact by about 0.01 or 0.02. At 1.28 the box's corner is 0.28 *
    // 1.732 = 0.485 from the sphere's centre, within its radius of 0.5. The capsule's lowest point
    // at height 2.26 is 2.26 - 1 - 0.25 = 1.01, just above the box's top at 1.
    const Case cases[] = {
        {"spheres apart", at(sphere, {0, 0, 0}), at(sphere, {1.01f, 0, 0}), false},
        {"spheres overlapping", at(sphere, {0, 0, 0}), at(sphere, {0.99f, 0, 0}), true},
        {"sphere off a box corner", at(sphere, {1.3f, 1.3f, 1.3f}), box, false},  // corner 0.52 away
        {"sphere into a box corner", at(sphere, {1.28f, 1.28f, 1.28f}), box, true},
        {"capsule end above a box", at(capsule, {0, 2.26f, 0}), box, false},
        {"capsule end into a box", at(capsule, {0, 2.24f, 0}), box, true},
        {"capsule beside a box", at(capsule, {1.26f, 0, 0}), box, false},
        {"capsule against a sphere's side", at(capsule, {0.74f, 0, 0}), at(sphere, {0, 0, 0}), true},
        {"capsules crossed apart", at(capsule, {0, 0, 0}),
         [&] {
             // This segment runs along x and passes the upright one at a distance of 0.51. The
             // radii add up to 0.5, so 0.01 is left between the capsules.
             Solid c = capsule;
             c.a = {-1, 0, 0.51f};
             c.b = {1, 0, 0.51f};
             return c;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap);
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap);
    }
}

}  // namespace
}  // namespace ck::physics_detail
