// Ripple slots: a fixed number, free or expired slots first, then the oldest; expiry; the packed block
// the shader reads; no allocation.
#include "platform/core/FloatPacking.h"
#include "platform/water/RippleSlots.h"
#include "platform/water/WaterBlock.h"
#include "platform/water/WaterShore.h"
#include "platform/water/WaterSurface.h"
#include "platform/water/WaterWorld.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace platform::water {
namespace {

// Tests RippleSlots first by itself and then through PackWaterBlock, which writes a water's
// ripples, wave phases and nearest shores into a WaterBlock. Add returns the slot it took, and
// whether a slot is live depends on the time passed in, so the tests choose times and need no
// clock. Packed ripples and shores are read back with DecodeRipple and DecodeShore and held to the
// error that packing::MaxError gives. The block tests use the ripples kept in the WaterWorld
// system.
TEST(RippleSlots, AFullSetReplacesTheOldestRippleFirst) {
    // A lifetime of 10 keeps the ripples from expiring by 1.2, so the later Adds find no free
    // slot.
    RippleSlots slots(10);
    for (int i = 0; i < RippleSlots::kCapacity; ++i)
        EXPECT_EQ(slots.Add({float(i), 0}, 1, 0.1 * i), i);
    // Holds only while the last start, 0.1 * (kCapacity - 1), is at most 1: a ripple is not live
    // before its start.
    EXPECT_EQ(slots.LiveCount(1), RippleSlots::kCapacity);
    EXPECT_EQ(slots.Add({100, 0}, 1, 1.0), 0) << "slot 0 held the oldest";
    EXPECT_EQ(slots.Add({101, 0}, 1, 1.1), 1);
    EXPECT_EQ(slots.Add({102, 0}, 1, 1.2), 2);
    EXPECT_EQ(slots.slot(0).centre, Vec2(100, 0));
    EXPECT_EQ(slots.slot(3).centre, Vec2(3, 0)) << "younger ripples are kept";
    EXPECT_EQ(slots.LiveCount(1.2), RippleSlots::kCapacity);
}

TEST(RippleSlots, FreeAndExpiredSlotsAreTakenBeforeALiveOne) {
    RippleSlots slots(2);
    // Lives from 0 to 2, and the next from 1.5 to 3.5. At 1.6 both are live, so slot 2 is taken.
    slots.Add({0, 0}, 1, 0);
    slots.Add({1, 0}, 1, 1.5);
    EXPECT_EQ(slots.Add({2, 0}, 1, 1.6), 2) << "an empty slot, not the oldest live ripple";
    // At t = 2.5 the first ripple has faded (lifetime 2), the second has not.
    EXPECT_EQ(slots.Add({3, 0}, 1, 2.5), 0);
    EXPECT_EQ(slots.slot(1).centre, Vec2(1, 0));
}

TEST(RippleSlots, ARippleLivesForItsLifetimeFromItsStart) {
    RippleSlots slots(3);
    // Live from 10 inclusive to 13 exclusive, as the cases at 10, 12.999 and 13 pin down.
    slots.Add({0, 0}, 0.5f, 10);
    const struct {
        double now;
        bool live;
    } cases[] = {{9.99, false}, {10, true}, {11.5, true}, {12.999, true}, {13, false}, {50, false}};
    for (const auto& c : cases)
        EXPECT_EQ(slots.IsLive(0, c.now), c.live) << "at " << c.now;
    const int empty = slots.Add({0, 0}, 0, 20);
    EXPECT_FALSE(slots.IsLive(empty, 20)) << "a ripple of no strength is no ripple";
    EXPECT_EQ(slots.slot(slots.Add({0, 0}, 7, 20)).strength, 1.0f) << "strength is clamped to 1";
}

class WaterBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            water = &world.Create("Water").AddComponent<WaterSurface>();
            // The centre of the surface: with a size of 120 by 400 it covers x from -50 to 70 and
            // z from -50 to 350.
            water->transform().SetPosition({10, -3, 150});
            water->size = {120, 400};
        });
    }
    WaterWorld& Water() { return world.engine().System<WaterWorld>(); }
    WaterShore& AddShore(Vec3 at, Vec2 halfSize) {
        WaterShore* shore = nullptr;
        world.Build([&] {
            GameObject& object = world.Create("Shore");
            object.transform().SetPosition(at);
            shore = &object.AddComponent<WaterShore>();
            shore->halfSize = halfSize;
        });
        return *shore;
    }

    testing_support::TestWorld world;
    WaterSurface* water = nullptr;
};

TEST_F(WaterBlockTest, LiveRipplesReachTheShaderWithinTheStatedPrecisionAndExpiredOnesAsEmpty) {
    RippleSlots& slots = Water().ripples;
    // slots is a reference, so this puts an empty set of lifetime 4 inside WaterWorld itself,
    // where PackWaterBlock gets its ripples.
    slots = RippleSlots(4);
    const struct {
        Vec2 centre;
        float strength;
        double start;
    } ripples[] = {
        {{0, 0}, 1, -1.0}, {{-50, -50}, 1, 0.5}, {{70, 350}, 0.3f, 1.0}, {{12.345f, 200.5f}, 0.0001f, 2.9}};
    // By 3.0 the first has lived 4 s, exactly its lifetime, and is over; the rest are 2.5, 2 and
    // 0.1 s old. The second and third lie on opposite corners of the water.
    for (const auto& r : ripples)
        slots.Add(r.centre, r.strength, r.start);
    WaterBlock block;
    // Junk beforehand, so that a slot the packing failed to write does not pass as empty by luck.
    block.ripples.fill(0xDEADBEEF);
    PackWaterBlock(*water, Water(), {0, 0}, 3.0, block);

    const float centreError = packing::MaxError({0, 400}, 16) * 1.01f; // the longer side
    const float ageError = packing::MaxError({0, 4}, 16) * 1.01f;
    EXPECT_EQ(DecodeRipple(block, 0, *water, slots.lifetime()).strength, 0) << "expired at 3 s";
    for (int i = 1; i < 4; ++i) {
        const DecodedRipple d = DecodeRipple(block, i, *water, slots.lifetime());
        EXPECT_NEAR(d.centre.x, ripples[i].centre.x, centreError) << "slot " << i;
        EXPECT_NEAR(d.centre.y, ripples[i].centre.y, centreError) << "slot " << i;
        EXPECT_NEAR(d.age, 3.0 - ripples[i].start, ageError) << "slot " << i;
        EXPECT_GT(d.strength, 0) << "a live ripple, however weak, is not an empty slot";
        EXPECT_NEAR(d.strength, ripples[i].strength, packing::MaxError({0, 1}, 16) * 1.01f);
    }
    for (int i = 4; i < RippleSlots::kCapacity; ++i)
        EXPECT_EQ(DecodeRipple(block, i, *water, slots.lifetime()).strength, 0) << "slot " << i;
}

TEST_F(WaterBlockTest, WavePhasesStayWrappedInLongRuns) {
    water->waves[0] = {{1, 0}, 0.3f, 7, 1.7f};
    water->waves[1] = {{0.3f, 1}, 0.1f, 2.5f, 0.9f};
    WaterBlock block;
    // In single precision the first wave's unwrapped phase at 1e6 s, about 1.5 million radians,
    // moves in steps of 0.125, far too coarse for the 1e-3 asked below.
    for (double t : {0.0, 12.5, 3600.0, 1e6}) {
        PackWaterBlock(*water, Water(), {0, 0}, t, block);
        for (int i = 0; i < 2; ++i) {
            const Wave& w = water->waves[i];
            // The turns made are speed * t / length: at 12.5 s the first wave has made 1.7 * 12.5
            // / 7 = 3.036, which leaves 0.036 of a turn, or 0.224 radians.
            const long double exact = std::fmod(2.0L * 3.14159265358979323846L / w.length * w.speed * t,
                                                2.0L * 3.14159265358979323846L);
            EXPECT_GE(block.wavePhases[i], 0) << t;
            // Slightly above 2 pi, so a phase that rounds up to 2 pi as a float still passes.
            EXPECT_LT(block.wavePhases[i], 6.2832f) << t;
            EXPECT_NEAR(block.wavePhases[i], double(exact), 1e-3) << "wave " << i << " at " << t;
        }
    }
}

TEST_F(WaterBlockTest, TheNearestShoresReachTheShaderNearestFirstWithinTheStatedPrecision) {
    // 40 supports in a row along z every 5 m from z = 0, looked at from z = 100: the 32 nearest are kept.
    for (int i = 0; i < 40; ++i)
        AddShore({float(i % 3) - 1, -5, 5.0f * float(i)}, {0.7f, 0.3f + 0.01f * float(i)});
    WaterBlock block;
    PackWaterBlock(*water, Water(), {0, 100}, 0, block);
    ASSERT_EQ(block.shoreCount, WaterBlock::kShores);
    const float centreError = packing::MaxError({0, 400}, packing::kPairBits) * 1.01f;
    const float sizeError = packing::MaxError(WaterBlock::kShoreSizes, packing::kPairBits) * 1.01f;
    float last = 0;
    for (int i = 0; i < block.shoreCount; ++i) {
        const DecodedShore d = DecodeShore(block, i, *water);
        const float distance = glm::length(d.centre - Vec2(0, 100));
        // Two neighbours may each be off by centreError, so the order is checked with twice that.
        EXPECT_GE(distance + 2 * centreError, last) << "nearest first, shore " << i;
        last = distance;
        EXPECT_LE(std::abs(d.centre.y - 100), 80 + centreError) << "only the 32 nearest: within 16 supports";
        // Finds which support this is from its z: near 60 gives n = 12, whose x is 12 % 3 - 1 = -1
        // and whose second half size is 0.42.
        const int n = int(std::lround(d.centre.y / 5));
        EXPECT_NEAR(d.centre.x, float(n % 3) - 1, centreError);
        EXPECT_NEAR(d.centre.y, 5.0f * float(n), centreError);
        EXPECT_NEAR(d.halfSize.x, 0.7f, sizeError);
        EXPECT_NEAR(d.halfSize.y, 0.3f + 0.01f * float(n), sizeError);
    }

    AddShore({3, -5, 100}, {6, 1}).SetEnabled(false);
    PackWaterBlock(*water, Water(), {0, 100}, 0, block);
    EXPECT_NEAR(DecodeShore(block, 0, *water).halfSize.x, 0.7f, sizeError) << "a disabled shore is not drawn";

    // Loops over a copy, as switching objects off could change the list being walked.
    for (const WaterShore* shore : std::vector<const WaterShore*>(Water().shores()))
        const_cast<WaterShore*>(shore)->gameObject().SetActive(false);
    PackWaterBlock(*water, Water(), {0, 100}, 0, block);
    EXPECT_EQ(block.shoreCount, 0);
    EXPECT_EQ(block.shores[0], 0.0f);
}

TEST_F(WaterBlockTest, SplashingAndPackingAllocateNothing) {
    // More shores than the 32 kept, so choosing the nearest is measured too.
    for (int i = 0; i < 50; ++i)
        AddShore({0, -5, float(i)}, {1, 1});
    RippleSlots& slots = Water().ripples;
    WaterBlock block;
    // Starts after the shores exist, so that making them is not counted.
    testing_support::CountAllocations allocations;
    for (int frame = 0; frame < 1000; ++frame) {
        if (frame % 3 == 0) slots.Add({float(frame % 50), 0}, 0.5f, frame / 60.0);
        PackWaterBlock(*water, Water(), {0, float(frame % 50)}, frame / 60.0, block);
    }
    EXPECT_EQ(allocations.count(), 0);
}

} // namespace
} // namespace platform::water
