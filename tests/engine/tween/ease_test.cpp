/*
 * Checks the easing curves against fixed numbers. A table pairs the index stored in scenes with an
 * ease and its values at the start, middle and end, and one test walks the table through both the
 * index lookup and the evaluation. Further tests cover input outside 0..1 and sample the spring
 * and punch curves finely, since their shape between the three table points matters too.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;

namespace {

// One row of the table. The values check each other: an In curve and its Out partner are mirrored,
// so their middles add up to 1 (InBounce 0.234375 and OutBounce 0.765625), and the InOut curves
// pass through 0.5. Punch is the only row whose at1 is 0.
struct EaseCase {
    int number;  // as scenes store it
    Ease ease;
    float at0, atHalf, at1;
};

// Values worked out by hand from the standard equations (not from the code under test).
const EaseCase kCases[] = {
    {0, Ease::InQuad, 0.f, 0.25f, 1.f},
    {1, Ease::OutQuad, 0.f, 0.75f, 1.f},
    {2, Ease::InOutQuad, 0.f, 0.5f, 1.f},
    {3, Ease::InCubic, 0.f, 0.125f, 1.f},
    {4, Ease::OutCubic, 0.f, 0.875f, 1.f},
    {5, Ease::InOutCubic, 0.f, 0.5f, 1.f},
    {6, Ease::InQuart, 0.f, 0.0625f, 1.f},
    {7, Ease::OutQuart, 0.f, 0.9375f, 1.f},
    {8, Ease::InOutQuart, 0.f, 0.5f, 1.f},
    {9, Ease::InQuint, 0.f, 0.03125f, 1.f},
    {10, Ease::OutQuint, 0.f, 0.96875f, 1.f},
    {11, Ease::InOutQuint, 0.f, 0.5f, 1.f},
    {12, Ease::InSine, 0.f, 0.29289322f, 1.f},   // 1 - cos(pi/4)
    {13, Ease::OutSine, 0.f, 0.70710678f, 1.f},  // sin(pi/4)
    {14, Ease::InOutSine, 0.f, 0.5f, 1.f},
    {15, Ease::InExpo, 0.f, 0.03125f, 1.f},  // 2^-5
    {16, Ease::OutExpo, 0.f, 0.96875f, 1.f},
    {17, Ease::InOutExpo, 0.f, 0.5f, 1.f},
    {18, Ease::InCirc, 0.f, 0.13397460f, 1.f},  // 1 - sqrt(3/4)
    {19, Ease::OutCirc, 0.f, 0.86602540f, 1.f},
    {20, Ease::InOutCirc, 0.f, 0.5f, 1.f},
    {21, Ease::Linear, 0.f, 0.5f, 1.f},
    {22, Ease::Spring, 0.f, 1.05101580f, 1.f},  // already past the target at half time
    {23, Ease::InBounce, 0.f, 0.234375f, 1.f},
    {24, Ease::OutBounce, 0.f, 0.765625f, 1.f},  // 7.5625 (1/2 - 1.5/2.75)^2 + 0.75
    {25, Ease::InOutBounce, 0.f, 0.5f, 1.f},
    {26, Ease::InBack, 0.f, -0.0876975f, 1.f},  // 1/4 (2.70158 / 2 - 1.70158)
    {27, Ease::OutBack, 0.f, 1.0876975f, 1.f},
    {28, Ease::InOutBack, 0.f, 0.5f, 1.f},
    {29, Ease::InElastic, 0.f, -0.015625f, 1.f},  // -2^-5 sin(-0.575 * 2 pi / 0.3) = -1/64
    {30, Ease::OutElastic, 0.f, 1.015625f, 1.f},
    {31, Ease::InOutElastic, 0.f, 0.5f, 1.f},
    {32, Ease::Punch, 0.f, -0.02706329f, 0.f},  // 2^-5 sin(pi / 0.3); a punch ends where it began
};

TEST(EaseTable, EveryEaseAtStartMiddleAndEnd) {
    // An ease added to the engine without a row here stops the build, so none can go untested.
    static_assert(sizeof(kCases) / sizeof(kCases[0]) == engine::kEaseCount);
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(engine::easeName(c.ease));
        // The numbers are saved in scenes, so reordering the enum would silently change existing
        // animations; this catches it.
        EXPECT_EQ(engine::easeFromIndex(c.number), c.ease);
        EXPECT_NEAR(engine::evaluateEase(c.ease, 0.f), c.at0, 1e-5f);
        EXPECT_NEAR(engine::evaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(engine::evaluateEase(c.ease, 1.f), c.at1, 1e-5f);
    }
}

TEST(EaseTable, ProgressOutsideTheRangeIsClampedAndUnknownNumbersReadLinear) {
    // OutBack and InQuad would give other values if extrapolated: InQuad at 3 would be 9, while
    // clamping to 1 gives 1.
    EXPECT_FLOAT_EQ(engine::evaluateEase(Ease::OutBack, -2.f), 0.f);
    EXPECT_FLOAT_EQ(engine::evaluateEase(Ease::InQuad, 3.f), 1.f);
    // The last row is number 32, so 33 is the first index past the table.
    EXPECT_EQ(engine::easeFromIndex(33), Ease::Linear);
    EXPECT_EQ(engine::easeFromIndex(-1), Ease::Linear);
}

TEST(SpringEase, OvershootsThenSettlesOnTheTarget) {
    float peak = 0.f, peakAt = 0.f;
    // Samples in steps of 0.001, fine enough to place the peak within the tolerance of 0.01 below.
    for (int i = 0; i <= 1000; ++i) {
        const float t = i / 1000.f;
        if (engine::springEase(t) > peak) {
            peak = engine::springEase(t);
            peakAt = t;
        }
    }
    EXPECT_NEAR(peak, 1.0842f, 1e-3f);  // the formula's highest point, near t = 0.58
    EXPECT_NEAR(peakAt, 0.58f, 0.01f);
    // Late in the run the curve is still about 0.4% above the target, so it settles from above.
    EXPECT_NEAR(engine::springEase(0.9f), 1.0042f, 1e-3f);
    EXPECT_FLOAT_EQ(engine::springEase(1.f), 1.f);
    EXPECT_FLOAT_EQ(engine::springEase(1.5f), 1.f);  // clamped
    EXPECT_FLOAT_EQ(engine::springEase(-1.f), 0.f);
}

TEST(PunchEase, ShakesBothWaysAndReturnsToTheStart) {
    // Both extremes start at 0, the resting value, so the checks below pass only if the curve
    // really swings to either side.
    float lo = 0.f, hi = 0.f;
    for (int i = 0; i <= 1000; ++i) {
        const float v = engine::punchEase(i / 1000.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GT(hi, 0.5f);
    EXPECT_LT(lo, -0.1f);
    EXPECT_FLOAT_EQ(engine::punchEase(0.f), 0.f);
    EXPECT_FLOAT_EQ(engine::punchEase(1.f), 0.f);
    EXPECT_LT(std::fabs(engine::punchEase(0.99f)), 0.01f);  // damped out before the end
}

}  // namespace
