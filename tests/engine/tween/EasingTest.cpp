/*
 * Checks the easing curves in three ways: against known points, at and beyond both ends of the
 * progress range, and by the symmetry between in and out forms. The last test pins the default
 * curve.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tf::engine;

namespace {

// Progress t is what goes into Evaluate, and expected is what should come out, within a small
// tolerance.
struct Point {
    Ease ease;
    float t;
    double expected;
};

// Values worked out by hand from the textbook curve definitions (back overshoot 1.70158, elastic
// periods 1/3 and 4/9, bounce 7.5625 / 2.75).
const Point kPoints[] = {
    {Ease::Linear, 0.3f, 0.3},
    {Ease::InSine, 0.5f, 1 - std::sqrt(0.5)},
    {Ease::OutSine, 0.5f, std::sqrt(0.5)},
    {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5)) / 2},
    {Ease::InQuad, 0.5f, 0.25},
    {Ease::OutQuad, 0.5f, 0.75},
    {Ease::InOutQuad, 0.25f, 0.125},
    {Ease::InOutQuad, 0.75f, 0.875},
    {Ease::InCubic, 0.5f, 0.125},
    {Ease::OutCubic, 0.5f, 0.875},
    {Ease::InOutCubic, 0.25f, 0.0625},
    {Ease::InQuart, 0.5f, 0.0625},
    {Ease::OutQuart, 0.5f, 0.9375},
    {Ease::InOutQuart, 0.25f, 0.03125},
    {Ease::InQuint, 0.5f, 0.03125},
    {Ease::OutQuint, 0.5f, 0.96875},
    {Ease::InOutQuint, 0.25f, 0.015625},
    {Ease::InOutQuint, 0.75f, 0.984375},
    {Ease::InExpo, 0.5f, 0.03125},
    {Ease::OutExpo, 0.5f, 0.96875},
    {Ease::InOutExpo, 0.25f, 0.015625},
    {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
    {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75)) / 2},
    {Ease::InBack, 0.5f, -0.0876975},
    {Ease::OutBack, 0.5f, 1.0876975},
    {Ease::InOutBack, 0.25f, -0.0996818},
    {Ease::InElastic, 0.5f, -0.015625},
    {Ease::OutElastic, 0.5f, 1.015625},
    {Ease::InOutElastic, 0.25f, 0.03125 * std::sin(50 * std::numbers::pi / 180) / 2},
    {Ease::InBounce, 0.5f, 0.234375},
    {Ease::OutBounce, 0.2f, 0.3025},
    {Ease::OutBounce, 0.5f, 0.765625},
    {Ease::OutBounce, 0.8f, 0.94},
    {Ease::OutBounce, 0.95f, 0.98453125},
    {Ease::InOutBounce, 0.25f, 0.1171875},
    {Ease::InOutBounce, 0.75f, 0.8828125},
};

// Apart from Back and Elastic, the in-out rows at 0.25 are half the in form at 0.5. For quad that
// is 0.25 / 2 = 0.125.
TEST(EasingTest, CurvesPassThroughKnownPoints) {
    for (const Point& p : kPoints)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 2e-5)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
    // Walks the enum by number, so the values have to run from 0 without gaps and InOutBounce has
    // to stay last. A curve added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-6) << i;
        EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-6) << i;
        // Compared exactly, since progress outside the range must give the same result as the end
        // itself.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), Easing::Evaluate(ease, 0)) << i;
        EXPECT_EQ(Easing::Evaluate(ease, 7), Easing::Evaluate(ease, 1)) << i;
    }
}

// The out form is the in form turned half round about (0.5, 0.5). For cubic at 0.1, the in form
// gives 0.001 and the out form at 0.9 gives 0.999.
TEST(EasingTest, InAndOutFormsMirrorEachOther) {
    const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},    {Ease::InCubic, Ease::OutCubic},
                             {Ease::InExpo, Ease::OutExpo},    {Ease::InCirc, Ease::OutCirc},
                             {Ease::InBack, Ease::OutBack},    {Ease::InElastic, Ease::OutElastic},
                             {Ease::InBounce, Ease::OutBounce}};
    for (auto& pair : pairs)
        for (float t : {0.1f, 0.37f, 0.5f, 0.81f})
            EXPECT_NEAR(Easing::Evaluate(pair[0], t), 1 - Easing::Evaluate(pair[1], 1 - t), 1e-5)
                << static_cast<int>(pair[0]) << " at " << t;
}

// Tween tests that set no ease count on this when they expect 0.75 at half time.
TEST(EasingTest, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

} // namespace
