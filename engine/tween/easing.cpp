// Penner's easing equations on the unit interval.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/tween.h"

namespace ck::easing {
namespace {
constexpr float Pi = std::numbers::pi_v<float>;
}

// The guard comes before the division because 0 / 0 is NaN, and std::clamp passes NaN through.
// Negative elapsed time gives 0, and 3 s of a 2 s span gives 1.
float Progress(float elapsed, float duration) {
    if (duration <= 0.0f) return 1.0f;
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}

namespace sine {
float In(float t) {
    return 1.0f - std::cos(t * Pi / 2);
}
float Out(float t) {
    return std::sin(t * Pi / 2);
}
float InOut(float t) {
    return -0.5f * (std::cos(Pi * t) - 1.0f);
}
}  // namespace sine

namespace quad {
float In(float t) {
    return t * t;
}
float Out(float t) {
    return t * (2.0f - t);
}
float InOut(float t) {
    // Both halves meet at 0.5: 2 · 0.25 on the left, 1 − 2 · 0.25 on the right. At t = 0.75 the
    // result is 1 − 2 · 0.0625 = 0.875.
    return t < 0.5f ? 2 * t * t : 1.0f - 2 * (1 - t) * (1 - t);
}
}  // namespace quad

namespace cubic {
float In(float t) {
    return t * t * t;
}
float Out(float t) {
    // u runs from −1 up to 0. An odd power keeps its sign, so it is added to 1; the even power in
    // quart::Out has to be subtracted instead.
    float u = t - 1;
    return 1.0f + u * u * u;
}
float InOut(float t) {
    // The factor is 2 to the power minus one, here 2² = 4, so that the half ends at 4 · 0.125 =
    // 0.5. The quart and quint versions use 8 and 16 for the same reason.
    if (t < 0.5f) return 4 * t * t * t;
    float u = t - 1;
    return 1.0f + 4 * u * u * u;
}
}  // namespace cubic

namespace quart {
float In(float t) {
    return t * t * t * t;
}
float Out(float t) {
    float u = t - 1;
    return 1.0f - u * u * u * u;
}
float InOut(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    float u = t - 1;
    return 1.0f - 8 * u * u * u * u;
}
}  // namespace quart

namespace quint {
float In(float t) {
    return t * t * t * t * t;
}
float Out(float t) {
    float u = t - 1;
    return 1.0f + u * u * u * u * u;
}
float InOut(float t) {
    if (t < 0.5f) return 16 * t * t * t * t * t;
    float u = t - 1;
    return 1.0f + 16 * u * u * u * u * u;
}
}  // namespace quint

namespace expo {
float In(float t) {
    // At t = 0 the power is 2^−10, about 0.001 and not 0, so the start is returned explicitly.
    return t <= 0.0f ? 0.0f : std::exp2(10 * (t - 1));
}
float Out(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10 * t);
}
float InOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return 0.5f * std::exp2(10 * (2 * t - 1));
    return 0.5f * (2.0f - std::exp2(-10 * (2 * t - 1)));
}
}  // namespace expo

namespace circ {
float In(float t) {
    // Rounding or a t just past 1 could make the argument negative and the root NaN; max stops
    // that.
    return 1.0f - std::sqrt(std::max(0.0f, 1 - t * t));
}
float Out(float t) {
    float u = t - 1;
    return std::sqrt(std::max(0.0f, 1 - u * u));
}
float InOut(float t) {
    if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1 - 4 * t * t)));
    float u = 2 * t - 2;
    return 0.5f * (std::sqrt(std::max(0.0f, 1 - u * u)) + 1.0f);
}
}  // namespace circ

namespace back {
float In(float t, float s) {
    // The subtracted square pulls the curve below 0 first: with s = 1.70158, t = 0.5 gives 0.338 −
    // 0.425 = −0.088.
    return (s + 1) * t * t * t - s * t * t;
}
float Out(float t, float s) {
    float u = t - 1;
    return 1.0f + (s + 1) * u * u * u + s * u * u;
}
float InOut(float t, float s) {
    // Each half is scaled by 0.5, which would also halve the overshoot. The larger s makes up for
    // it: 1.70158 becomes about 2.595, whose 20 % swing halves back to 10 %.
    s *= 1.525f;
    if (t < 0.5f) {
        float u = 2 * t;
        return 0.5f * (u * u * ((s + 1) * u - s));
    }
    float u = 2 * t - 2;
    return 0.5f * (u * u * ((s + 1) * u + s) + 2.0f);
}
}  // namespace back

namespace elastic {
namespace {
// The decaying swing of the family at v = t - 1 <= 0 with period p (Penner's sine shifted by a quarter
// period is a cosine): 1 at v = 0, nearly 0 at v = -1.
float Swing(float v, float p) {
    // The envelope halves with every 0.1 that v moves away from 0. With p = 0.3, v = −0.15 is half
    // a period out: 2^−1.5 · cos(−π), about −0.354.
    return std::exp2(10 * v) * std::cos(v * 2 * Pi / p);
}
}  // namespace
float In(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Swing(t - 1, 0.3f);
}
float Out(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Out mirrors In, so it swings past 1 early: t = 0.15 gives 1 + 0.354.
    return 1.0f - Swing(-t, 0.3f);
}
float InOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float v = 2 * t - 1;
    // v runs from −1 to 1 and Swing expects v <= 0, so the second half negates it. The halves join
    // at 0.5, where Swing is 1.
    if (v < 0) return 0.5f * Swing(v, 0.45f);
    return 1.0f - 0.5f * Swing(-v, 0.45f);
}
}  // namespace elastic

namespace bounce {
float Out(float t) {
    // k is w², so the first arc k · t² reaches exactly 1 at t = 1 / w.
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        // Recentres t on the middle of this arc. Its edges lie 0.5 / w away, where k · t² is 0.25,
        // and 0.25 + 0.75 touches 1 again. The later arcs follow the same pattern with half-widths
        // 0.25 / w and 0.125 / w.
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}
float In(float t) {
    return 1.0f - Out(1.0f - t);
}
float InOut(float t) {
    return t < 0.5f ? 0.5f * In(2 * t) : 0.5f * Out(2 * t - 1) + 0.5f;
}
}  // namespace bounce

float Evaluate(Ease ease, float t, float overshoot) {
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    // With both ends answered here, the formulas below see just the open interval, and their
    // rounding cannot shift an end value.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return sine::In(t);
        case Ease::OutSine: return sine::Out(t);
        case Ease::InOutSine: return sine::InOut(t);
        case Ease::InQuad: return quad::In(t);
        case Ease::OutQuad: return quad::Out(t);
        case Ease::InOutQuad: return quad::InOut(t);
        case Ease::InCubic: return cubic::In(t);
        case Ease::OutCubic: return cubic::Out(t);
        case Ease::InOutCubic: return cubic::InOut(t);
        case Ease::InQuart: return quart::In(t);
        case Ease::OutQuart: return quart::Out(t);
        case Ease::InOutQuart: return quart::InOut(t);
        case Ease::InQuint: return quint::In(t);
        case Ease::OutQuint: return quint::Out(t);
        case Ease::InOutQuint: return quint::InOut(t);
        case Ease::InExpo: return expo::In(t);
        case Ease::OutExpo: return expo::Out(t);
        case Ease::InOutExpo: return expo::InOut(t);
        case Ease::InCirc: return circ::In(t);
        case Ease::OutCirc: return circ::Out(t);
        case Ease::InOutCirc: return circ::InOut(t);
        case Ease::InBack: return back::In(t, overshoot);
        case Ease::OutBack: return back::Out(t, overshoot);
        case Ease::InOutBack: return back::InOut(t, overshoot);
        case Ease::InElastic: return elastic::In(t);
        case Ease::OutElastic: return elastic::Out(t);
        case Ease::InOutElastic: return elastic::InOut(t);
        case Ease::InBounce: return bounce::In(t);
        case Ease::OutBounce: return bounce::Out(t);
        case Ease::InOutBounce: return bounce::InOut(t);
    }
    // Reached by an Ease value outside the enumerators, which is treated as linear.
    return t;
}

}  // namespace ck::easing
