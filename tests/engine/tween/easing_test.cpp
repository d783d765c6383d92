// Easings: values at chosen points, the shape every family shares, and the zero-duration guard.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ck {
namespace {

using easing::DefaultOvershoot;

TEST(EasingTest, ValuesAtPoints) {
    struct Case {
        Ease ease;
        float t, overshoot, expected;
    };
    // The expected values can be worked by hand: OutQuad at 0.2 is 1 − 0.8² = 0.36, and OutBack at
    // 0.2 with overshoot 1 is 1 − 2 · 0.8³ + 0.8² = 0.616. InBack goes below 0 and OutBack above
    // 1, so results must not be clamped to that range.
    const Case cases[] = {
        {Ease::Linear, 0.3f, DefaultOvershoot, 0.3f},
        {Ease::InQuad, 0.5f, DefaultOvershoot, 0.25f},
        {Ease::OutQuad, 0.5f, DefaultOvershoot, 0.75f},
        {Ease::OutQuad, 0.2f, DefaultOvershoot, 0.36f},
        {Ease::InOutQuad, 0.25f, DefaultOvershoot, 0.125f},
        {Ease::InOutQuad, 0.75f, DefaultOvershoot, 0.875f},
        {Ease::InCubic, 0.5f, DefaultOvershoot, 0.125f},
        {Ease::OutCubic, 0.5f, DefaultOvershoot, 0.875f},
        {Ease::InOutCubic, 0.75f, DefaultOvershoot, 0.9375f},
        // back, with the default overshoot and with the panels' 1
        {Ease::OutBack, 0.5f, DefaultOvershoot, 1.0876975f},
        {Ease::InBack, 0.5f, DefaultOvershoot, -0.0876975f},
        {Ease::OutBack, 0.25f, 1.0f, 0.71875f},
        {Ease::OutBack, 0.2f, 1.0f, 0.616f},
        {Ease::InBack, 0.2f, 1.0f, -0.024f},
        {Ease::OutSine, 0.5f, DefaultOvershoot, 0.70710678f},
        {Ease::InOutSine, 0.25f, DefaultOvershoot, 0.14644661f},
        {Ease::OutExpo, 0.5f, DefaultOvershoot, 0.96875f},
        {Ease::OutCirc, 0.5f, DefaultOvershoot, 0.8660254f},
        {Ease::OutElastic, 0.5f, DefaultOvershoot, 1.015625f},
        {Ease::OutBounce, 0.5f, DefaultOvershoot, 0.765625f},
        {Ease::OutBounce, 0.9f, DefaultOvershoot, 0.988125f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(easing::Evaluate(c.ease, c.t, c.overshoot), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t << " overshoot " << c.overshoot;
}

// Every family: exact ends, In mirrors Out, InOut is point-symmetric about (0.5, 0.5).
TEST(EasingTest, FamiliesShareTheirShape) {
    // The order within a row matters: the checks below take index 0 as In, 1 as Out and 2 as
    // InOut.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& family : families) {
        const auto name = "family of ease " + std::to_string(static_cast<int>(family[0]));
        for (Ease e : family) {
            // The ends are compared exactly, without a tolerance, so that an eased value lands on
            // its end value and not just near it.
            EXPECT_EQ(easing::Evaluate(e, 0.0f), 0.0f) << name;
            EXPECT_EQ(easing::Evaluate(e, 1.0f), 1.0f) << name;
        }
        for (int i = 1; i < 20; ++i) {
            const float t = i / 20.0f;
            // For the quad family at t = 0.2, In gives 0.04 and Out at 0.8 gives 0.96, which add
            // up to 1.
            EXPECT_NEAR(easing::Evaluate(family[0], t), 1.0f - easing::Evaluate(family[1], 1.0f - t), 1e-5f)
                << name << " at " << t;
            // For InOutQuad, 0.125 at 0.25 and 0.875 at 0.75 add up to 1. At i = 10 both terms are
            // the same point, so the curve must pass through 0.5 there.
            EXPECT_NEAR(easing::Evaluate(family[2], t) + easing::Evaluate(family[2], 1.0f - t), 1.0f, 1e-5f)
                << name << " at " << t;
        }
    }
}

TEST(EasingTest, DefaultOvershootPeaksTenPercentOver) {
    float peak = 0;
    // The curve is flat around its peak, so steps of 0.0001 miss the true maximum by far less than
    // the tolerance.
    for (int i = 0; i <= 10000; ++i)
        peak = std::max(peak, easing::Evaluate(Ease::OutBack, i / 10000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-4f);
    // Tweens that set no ease depend on this default; the panel fade in the tween tests expects
    // 0.36 at a fifth of its time, which is OutQuad.
    EXPECT_EQ(easing::DefaultEase, Ease::OutQuad);
}

TEST(EasingTest, ProgressGuardsZeroDuration) {
    // The arguments are elapsed time and duration. Plain division would give 0/0, which is not a
    // number, so a duration of zero or less counts as finished.
    EXPECT_EQ(easing::Progress(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(easing::Progress(0.0f, -1.0f), 1.0f);
    EXPECT_EQ(easing::Progress(0.25f, 0.5f), 0.5f);
    // 2.0 / 0.5 is 4, which is capped at 1.
    EXPECT_EQ(easing::Progress(2.0f, 0.5f), 1.0f);
    // Evaluate limits its input as well: without that, OutQuad at −0.5 would be 1 − 1.5² = −1.25,
    // and OutBack at 1.5 would come out well above 1.
    EXPECT_EQ(easing::Evaluate(Ease::OutQuad, -0.5f), 0.0f);
    EXPECT_EQ(easing::Evaluate(Ease::OutBack, 1.5f), 1.0f);
}

}  // namespace
}  // namespace ck
