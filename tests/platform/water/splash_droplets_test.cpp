// Splash droplets: thrown up from the ripple's centre all round, back in the water by the splash's end,
// higher for a stronger splash, and the same every time they are asked.
#include "platform/water/SplashDroplets.h"

#include <gtest/gtest.h>

namespace platform::water {
namespace {

// Samples SplashDroplet at many ages for every droplet index and holds the result against
// SplashSeconds, which gives the splash's length. Ages count from the ripple's start, and the
// ripple's second coordinate is world z. The first test follows one full-strength splash past its
// end; the second compares the peaks of a strong and a weak one.
TEST(SplashDroplets, TheyLeaveTheCentreAllRoundAndAreBackInTheWaterByTheEnd) {
    const Ripple ripple{{4, -7}, 12.5, 1};
    const float level = -2.5f, end = SplashSeconds(ripple);
    EXPECT_GT(end, 0.4f);
    EXPECT_LT(end, 1.1f);
    bool quadrant[4] = {};
    float highest = 0;
    for (int i = 0; i < kDroplets; ++i) {
        const Droplet start = SplashDroplet(ripple, level, i, 0);
        EXPECT_EQ(start.position, Vec3(4, level, -7)) << "droplet " << i;
        for (float age = 0.02f; age < end + 0.2f; age += 0.02f) {
            const Droplet d = SplashDroplet(ripple, level, i, age);
            EXPECT_GE(d.position.y, level);
            highest = std::max(highest, d.position.y - level);
            // Age exactly at the end is left open; later ones must have landed.
            if (age > end) {
                EXPECT_FALSE(d.flying) << "droplet " << i << " at " << age;
            }
        }
        // 0.2 s is under the 0.4 s lower bound on end, so the droplet must still be up.
        const Droplet mid = SplashDroplet(ripple, level, i, 0.2f);
        EXPECT_TRUE(mid.flying);
        EXPECT_GT(mid.position.y, level);
        // Adds 1 for x beyond the centre's 4 and 2 for z beyond its -7: x = 4.3, z = -7.2 marks
        // quadrant 1.
        quadrant[(mid.position.x > 4 ? 1 : 0) + (mid.position.z > -7 ? 2 : 0)] = true;
        EXPECT_EQ(mid.position, SplashDroplet(ripple, level, i, 0.2f).position)
            << "the same when asked again";
    }
    for (bool q : quadrant)
        EXPECT_TRUE(q) << "droplets go every way";
    EXPECT_GT(highest, 0.8f);
    EXPECT_LT(highest, 1.3f);
}

TEST(SplashDroplets, AWeakSplashStaysLowerAndEndsSooner) {
    const Ripple strong{{0, 0}, 3, 1}, weak{{0, 0}, 3, 0.25f};
    EXPECT_LT(SplashSeconds(weak), SplashSeconds(strong));
    float strongTop = 0, weakTop = 0;
    for (int i = 0; i < kDroplets; ++i)
        for (float age = 0; age < 1.2f; age += 0.01f) {
            // With the level at 0, y is the height itself.
            strongTop = std::max(strongTop, SplashDroplet(strong, 0, i, age).position.y);
            weakTop = std::max(weakTop, SplashDroplet(weak, 0, i, age).position.y);
        }
    EXPECT_LT(weakTop, 0.5f * strongTop);
}

} // namespace
} // namespace platform::water
