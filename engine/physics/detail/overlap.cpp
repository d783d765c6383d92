// Closed-form overlap tests: distances between points, segments and boxes, and separating axes.
#include "engine/physics/detail/overlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ck::physics_detail {
namespace {

// Decides whether two solids overlap. Overlap orders the pair by kind so that three cases cover
// all pairings; those with a sphere or capsule compare a squared distance with a squared radius,
// which avoids square roots, and two boxes go to BoxesOverlap. For distances to a box, ToLocal
// first moves points into the box's frame, where it is centred on the origin and aligned with the
// axes. The distance comparisons are strict, so round shapes that just touch do not overlap.
float PointSegmentDistance2(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    glm::vec3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

float PointBoxDistance2(glm::vec3 local, glm::vec3 half) {
    glm::vec3 d = local - glm::clamp(local, -half, half);
    return glm::dot(d, d);
}

glm::vec3 ToLocal(const Solid& box, glm::vec3 p) {
    // The transpose is the inverse only while the box's axes are unit length and perpendicular.
    return glm::transpose(box.axes) * (p - box.center);
}

// Separating axes of two boxes: 3 + 3 face normals and 9 edge crossings. A small epsilon on the
// rotation keeps near-parallel edges from producing a degenerate axis that "separates" by rounding.
bool BoxesOverlap(const Solid& s, const Solid& t) {
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[j][i] = glm::dot(s.axes[i], t.axes[j]);  // r[j][i]: row i, column j
            absR[j][i] = std::abs(r[j][i]) + 1e-6f;
        }
    glm::vec3 d = t.center - s.center;
    glm::vec3 tt(glm::dot(d, s.axes[0]), glm::dot(d, s.axes[1]), glm::dot(d, s.axes[2]));
    const glm::vec3& a = s.half;
    const glm::vec3& b = t.half;
    auto R = [&](int i, int j) { return r[j][i]; };
    auto A = [&](int i, int j) { return absR[j][i]; };
    for (int i = 0; i < 3; ++i) {
        // ra and rb are how far each box reaches from its centre along this axis; centres at least
        // their sum apart along it leave a gap, which settles the test.
        float ra = a[i], rb = b[0] * A(i, 0) + b[1] * A(i, 1) + b[2] * A(i, 2);
        if (std::abs(tt[i]) >= ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * A(0, j) + a[1] * A(1, j) + a[2] * A(2, j), rb = b[j];
        if (std::abs(tt[0] * R(0, j) + tt[1] * R(1, j) + tt[2] * R(2, j)) >= ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * A(i2, j) + a[i2] * A(i1, j);
            float rb = b[j1] * A(i, j2) + b[j2] * A(i, j1);
            float dist = std::abs(tt[i2] * R(i1, j) - tt[i1] * R(i2, j));
            // With aligned boxes of half size 1, i = j = 0 gives dist = 0 and ra = rb = 2e-6;
            // without the epsilon, 0 >= 0 would report a separation.
            if (dist >= ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

float SegmentSegmentDistance2(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1) {
    // Closest points of two segments: minimise over s, t in [0, 1], clamping one then the other.
    glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    const float eps = 1e-12f;
    if (a <= eps && e <= eps) return glm::dot(r, r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and the clamping of
            // t below corrects it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s is solved again for that end.
            // Segments (0,0,0)-(1,0,0) and (3,1,0)-(5,1,0) are parallel: s = 0 gives t = -1.5, so
            // t becomes 0 and s becomes 1, a squared distance of 5.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    glm::vec3 d = (p0 + d1 * s) - (q0 + d2 * t);
    return glm::dot(d, d);
}

float SegmentBoxDistance2(glm::vec3 p0, glm::vec3 p1, glm::vec3 half) {
    // The squared distance along the segment is convex and, between the parameters where a
    // coordinate crosses a face plane, a quadratic: minimise each piece exactly.
    glm::vec3 dir = p1 - p0;
    float breaks[8];
    int n = 0;
    breaks[n++] = 0.0f;
    breaks[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (dir[i] == 0.0f) continue;
        for (float plane : {-half[i], half[i]}) {
            float t = (plane - p0[i]) / dir[i];
            if (t > 0.0f && t < 1.0f) breaks[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight: an insertion sort
        for (int k = i; k > 0 && breaks[k] < breaks[k - 1]; --k)
            std::swap(breaks[k], breaks[k - 1]);
    float best = PointBoxDistance2(p0, half);
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = breaks[k], t1 = breaks[k + 1];
        if (t1 <= t0) continue;
        // No face plane is crossed within a piece, so its midpoint shows which faces the whole
        // piece lies beyond.
        glm::vec3 mid = p0 + dir * (0.5f * (t0 + t1));
        float qa = 0.0f, qb = 0.0f;  // f(t) = qa t^2 + qb t + const on this piece
        for (int i = 0; i < 3; ++i) {
            float face = mid[i] > half[i] ? half[i] : mid[i] < -half[i] ? -half[i] : 0.0f;
            // For a box with no thickness on this axis, face is 0 outside it too, hence the second
            // check.
            if (face == 0.0f && std::abs(mid[i]) <= half[i]) continue;  // inside on this axis
            float offset = p0[i] - face;
            qa += dir[i] * dir[i];
            qb += 2.0f * dir[i] * offset;
        }
        // With qa = 0 the distance is constant on the piece and t0 will do. From (0,3,0) to
        // (4,-1,0) with half size 1, the piece from 0.25 to 0.5 has qa = 32 and qb = -24, so t =
        // 0.375 and the squared distance is 0.5.
        float t = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), t0, t1) : t0;
        best = std::min(best, PointBoxDistance2(p0 + dir * t, half));
    }
    return std::min(best, PointBoxDistance2(p1, half));
}

bool Overlap(const Solid& s0, const Solid& t0) {
    const Solid* s = &s0;
    const Solid* t = &t0;
    // Each case below handles only partners of the same or a later kind, so Kind must run Sphere,
    // Capsule, Box.
    if (s->kind > t->kind) std::swap(s, t);
    using K = Solid::Kind;
    switch (s->kind) {
        case K::Sphere: {
            float r = s->radius + (t->kind == K::Box ? 0.0f : t->radius);
            float d2 = t->kind == K::Sphere    ? glm::dot(s->center - t->center, s->center - t->center)
                       : t->kind == K::Capsule ? PointSegmentDistance2(s->center, t->a, t->b)
                                               : PointBoxDistance2(ToLocal(*t, s->center), t->half);
            return d2 < r * r;
        }
        case K::Capsule: {
            if (t->kind == K::Capsule) {
                float r = s->radius + t->radius;
                return SegmentSegmentDistance2(s->a, s->b, t->a, t->b) < r * r;
            }
            return SegmentBoxDistance2(ToLocal(*t, s->a), ToLocal(*t, s->b), t->half) < s->radius * s->radius;
        }
        case K::Box: return BoxesOverlap(*s, *t);
    }
    return false;
}

}  // namespace ck::physics_detail
