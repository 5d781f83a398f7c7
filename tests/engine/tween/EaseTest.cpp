/*
 * Checks the curves behind Evaluate: exact end values for the whole enum, known points in between,
 * and the range that the overshooting, swinging and bouncing eases cover. Range checks go through
 * Sample, which scans a curve in steps of a thousandth. The optional arguments of Evaluate change
 * meaning with the ease, since the flash eases take their number of flashes where the back eases
 * take the overshoot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

// Smallest and largest value over a fine sampling of (0, 1).
struct Range {
    float low;
    float high;
};

Range Sample(Ease ease, float overshoot = kDefaultOvershoot, float period = 0.0f) {
    // Both limits start far beyond the expected values, so the first sample replaces them. The
    // loop runs from 0.001 to 0.999 and leaves out the ends, which have their own test.
    Range r{1e9f, -1e9f};
    for (int i = 1; i < 1000; ++i) {
        float v = Evaluate(ease, static_cast<float>(i) / 1000.0f, overshoot, period);
        r.low = std::min(r.low, v);
        r.high = std::max(r.high, v);
    }
    return r;
}

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int n = 0; n < kEaseCount; ++n) {
        // The cast relies on the enum's numbers running from 0 to kEaseCount - 1 without gaps.
        Ease ease = static_cast<Ease>(n);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << "ease " << n;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << "ease " << n;
        // Outside [0, 1] progress is clamped, NaN reads as the start.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "ease " << n;
        EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f) << "ease " << n;
        EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f) << "ease " << n;
        // No jumps: neighbouring samples stay close (flash swings are steep but continuous).
        float previous = 0.0f;
        for (int i = 1; i <= 400; ++i) {
            float v = Evaluate(ease, static_cast<float>(i) / 400.0f);
            // A step covers 1/400 of the time, so a change of 0.2 within one step would be a jump
            // and not a steep slope.
            EXPECT_LT(std::fabs(v - previous), 0.2f) << "ease " << n << " at " << i;
            previous = v;
        }
    }
}

TEST(Ease, CharacteristicValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas. InQuad at 0.5 is 0.5 squared, 0.25, and OutQuad mirrors
    // it to 0.75. OutExpo at 0.5 is 1 - 2^-5 = 0.96875. InBounce at 0.5 is 1 minus OutBounce at
    // 0.5, so 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::Unset, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f}, {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // The tolerance allows for rounding in the sine, root and power functions.
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, UnsetIsTheDefaultOutQuadEverywhere) {
    for (float t : {0.1f, 0.3f, 0.77f}) EXPECT_EQ(Evaluate(Ease::Unset, t), Evaluate(Ease::OutQuad, t));
}

TEST(Ease, BackEasesOvershootByAboutTenPercentWithTheDefault) {
    Range out = Sample(Ease::OutBack);
    EXPECT_GT(out.high, 1.09f);
    EXPECT_LT(out.high, 1.11f);
    Range in = Sample(Ease::InBack);
    // InBack is OutBack mirrored, so it dips about 0.1 below the start where OutBack rises about
    // 0.1 above the end.
    EXPECT_LT(in.low, -0.09f);
    EXPECT_GT(in.low, -0.11f);
    Range inOut = Sample(Ease::InOutBack);
    EXPECT_LT(inOut.low, 0.0f);
    EXPECT_GT(inOut.high, 1.0f);
    // A larger overshoot goes further; zero is a plain cubic, no overshoot.
    EXPECT_GT(Sample(Ease::OutBack, 3.0f).high, out.high);
    EXPECT_LE(Sample(Ease::OutBack, 0.0f).high, 1.0f);
}

TEST(Ease, ElasticEasesOscillateAroundTheirEnds) {
    Range out = Sample(Ease::OutElastic);
    EXPECT_GT(out.high, 1.0f);
    EXPECT_LT(out.low, 1.0f);
    EXPECT_LT(Sample(Ease::InElastic).low, 0.0f);
    Range inOut = Sample(Ease::InOutElastic);
    EXPECT_LT(inOut.low, 0.0f);
    EXPECT_GT(inOut.high, 1.0f);
    // Late in an out-elastic the swing has died down.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.95f), 1.0f, 0.01f);
}

TEST(Ease, BounceStaysWithinZeroAndOne) {
    for (Ease ease : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        Range r = Sample(ease);
        EXPECT_GE(r.low, 0.0f);
        // The small margin is for float rounding where the curve touches 1.
        EXPECT_LE(r.high, 1.0f + 1e-6f);
    }
}

TEST(Ease, FlashSwingsOnceForEveryFlashAndEndsOnOneOnlyForOddCounts) {
    // Three flashes split the time into thirds: up to 1 at 1/3, back to 0 at 2/3, and up to 1
    // again at the end. At 1/6 the first rise is half done, hence 0.5.
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 6.0f, 3.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 3.0f, 3.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 2.0f / 3.0f, 3.0f), 0.0f, 1e-4f);
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, 3.0f), 1.0f);
    // At the same point InFlash gives 0.5 squared, 0.25, and OutFlash gives its mirror, 0.75.
    EXPECT_NEAR(Evaluate(Ease::InFlash, 1.0f / 6.0f, 3.0f), 0.25f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutFlash, 1.0f / 6.0f, 3.0f), 0.75f, 1e-5f);
    for (Ease ease : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        // Two flashes go up and back down, so a finished tween rests at its start value. This is
        // the exception to ending on one.
        EXPECT_EQ(Evaluate(ease, 1.0f, 2.0f), 0.0f) << "an even count ends where it began";
        EXPECT_EQ(Evaluate(ease, 1.0f, 5.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, 0.0f, 5.0f), 0.0f);
    }
    // A positive period pulls the later swings towards the end value.
    EXPECT_GT(Evaluate(Ease::Flash, 2.0f / 3.0f, 3.0f, 1.0f), Evaluate(Ease::Flash, 2.0f / 3.0f, 3.0f));
}

TEST(Ease, StoredNumbersMapToTheirEasesAndUnknownOnesToUnset) {
    EXPECT_EQ(EaseFromNumber(1), Ease::Linear);
    EXPECT_EQ(EaseFromNumber(27), Ease::OutBack);
    EXPECT_EQ(EaseFromNumber(35), Ease::InOutFlash);
    // 35 is the highest number tested that maps to an ease. Numbers beyond either end become
    // Unset, which plays as OutQuad, so a bad stored value still gives a usable curve.
    EXPECT_EQ(EaseFromNumber(36), Ease::Unset);
    EXPECT_EQ(EaseFromNumber(-1), Ease::Unset);
}
