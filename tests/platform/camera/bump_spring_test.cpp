// The bump spring: the peak a bump asks for, when it settles, the same motion at any frame rate, and
// nothing left over after many bumps.
#include "platform/camera/BumpSpring.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// Checks a spring that is knocked away from rest by Bump, moved on by Advance and read through
// offset() and velocity(). The tests make their springs with Spring() and step them in small fixed
// steps, then compare the sampled motion with PeakTime(), SettleTime() or a second spring. A bump
// is a displacement to reach, not a speed, so the expected values are in the same units as its
// argument.
struct SpringCase {
    float frequency;
    float dampingRatio;
};

BumpSpring Spring(SpringCase c) {
    BumpSpring s;
    s.frequency = c.frequency;
    s.dampingRatio = c.dampingRatio;
    return s;
}

// Ratios below 1 swing through zero and back; 1.0 is critical damping, which returns without
// swinging, so both kinds of motion are run.
const SpringCase kSprings[] = {{2, 0.2f}, {4, 0.4f}, {6, 0.7f}, {3, 1.0f}};

TEST(BumpSpring, ABumpFromRestPeaksAtTheAskedDisplacementAtItsPeakTime) {
    const float dt = 1e-4f;
    for (const SpringCase c : kSprings) {
        BumpSpring s = Spring(c);
        s.Bump({0, 0.25f, -0.1f});
        float best = 0, bestTime = 0;
        for (float t = dt; t < 2; t += dt) {
            s.Advance(dt);
            if (s.offset().y > best) {
                best = s.offset().y;
                bestTime = t;
            }
        }
        EXPECT_NEAR(best, 0.25f, 0.25f * 1e-3f) << c.frequency << " Hz, ratio " << c.dampingRatio;
        // PeakTime() is asked of a fresh spring, as it depends on the settings and not on a bump;
        // two steps of tolerance cover the sampling grid and the rounding of the summed t.
        EXPECT_NEAR(bestTime, Spring(c).PeakTime(), 2 * dt) << c.frequency << " Hz, ratio " << c.dampingRatio;
    }
}

TEST(BumpSpring, ItStaysWithinTheFractionOfThePeakAfterItsSettleTimeAndNotLongBefore) {
    const float dt = 1e-3f, fraction = 0.05f, peak = 0.3f;
    for (const SpringCase c : kSprings) {
        BumpSpring s = Spring(c);
        const float settle = s.SettleTime(fraction);
        // A swinging offset passes through zero, so a single late sample could be tiny. Half a
        // period, 0.25 s at 2 Hz, is long enough to catch a swing near its widest.
        const float window = std::max(0.5f / c.frequency, 0.05f);
        s.Bump({peak, 0, 0});
        float lateMax = 0, afterMax = 0;
        for (float t = dt; t < settle + 5; t += dt) {
            s.Advance(dt);
            const float x = std::abs(s.offset().x);
            if (t > settle - window && t < settle) lateMax = std::max(lateMax, x);
            if (t >= settle) afterMax = std::max(afterMax, x);
        }
        EXPECT_LE(afterMax, fraction * peak) << c.frequency << " Hz, ratio " << c.dampingRatio;
        EXPECT_GT(lateMax, 0.5f * fraction * peak) << "settle time " << settle << " s is not a loose bound";
    }
    // The feel the scenes are tuned for: a 4 Hz, 0.4 spring is back within 5 % in under half a second.
    EXPECT_LT(Spring({4, 0.4f}).SettleTime(0.05f), 0.5f);
}

TEST(BumpSpring, TheMotionIsTheSameAtAnyFrameRate) {
    for (const SpringCase c : kSprings) {
        BumpSpring coarse = Spring(c), fine = Spring(c);
        coarse.Bump({0.2f, 0, 0});
        fine.Bump({0.2f, 0, 0});
        for (int frame = 0; frame < 30; ++frame) {
            coarse.Advance(1.0f / 30);
            // Eight steps of 1/240 s make one of 1/30 s. The two agree to 1e-5 only if a step's
            // result does not depend on how the time is cut up.
            for (int i = 0; i < 8; ++i)
                fine.Advance(1.0f / 240);
            if (frame == 9) { // a second bump, mid-swing
                coarse.Bump({0, 0.1f, 0});
                fine.Bump({0, 0.1f, 0});
            }
            ASSERT_NEAR(coarse.offset().x, fine.offset().x, 1e-5f) << "frame " << frame;
            ASSERT_NEAR(coarse.offset().y, fine.offset().y, 1e-5f) << "frame " << frame;
        }
    }
}

TEST(BumpSpring, ManyBumpsLeaveNoDriftOnceItRests) {
    RandomGenerator random(7);
    for (const SpringCase c : kSprings) {
        BumpSpring s = Spring(c);
        float largest = 0;
        for (int frame = 0; frame < 3600; ++frame) {
            if (random.Range(0, 7) == 0)
                s.Bump({random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f)});
            s.Advance(1.0f / 60);
            largest = std::max(largest, glm::length(s.offset()));
        }
        EXPECT_LT(largest, 2.0f) << "bumps in a row stay bounded";
        // Ten seconds without bumps: a 2 Hz, 0.2 spring decays about as exp(-2.5 t), which leaves
        // far less than the 1e-6 allowed.
        for (int frame = 0; frame < 600; ++frame)
            s.Advance(1.0f / 60);
        EXPECT_LT(glm::length(s.offset()), 1e-6f) << c.frequency << " Hz, ratio " << c.dampingRatio;
        EXPECT_LT(glm::length(s.velocity()), 1e-5f);
    }
}

TEST(BumpSpring, AnOffSpringTakesNoBumpsAndBumpsAdd) {
    // Without a frequency or ratio set, the spring stays at exactly zero.
    BumpSpring off;
    off.Bump({1, 1, 1});
    off.Advance(0.1f);
    EXPECT_EQ(off.offset(), Vec3(0));

    BumpSpring once = Spring({4, 0.4f}), twice = Spring({4, 0.4f});
    once.Bump({0.1f, 0, 0});
    twice.Bump({0.05f, 0, 0});
    // No Advance comes between the two halves, so 0.05 + 0.05 must move like one bump of 0.1.
    twice.Bump({0.05f, 0, 0});
    once.Advance(0.03f);
    twice.Advance(0.03f);
    EXPECT_NEAR(once.offset().x, twice.offset().x, 1e-7f);
}

} // namespace
} // namespace platform
