// The tween update allocates nothing once its tweens are running.
#include "TweenFixture.h"
#include "tests/support/AllocationCounter.h"

#include "platform/tween/TweenSystem.h"

namespace platform::tween::test {
namespace {

// Starts sixty endless tweens of six kinds, runs one frame so that each has begun, then counts the
// allocations made while the tween system is stepped directly, without the rest of the frame.
class TweenAllocations : public TweenFixture {};

TEST_F(TweenAllocations, SteadyUpdatesAllocateNothing) {
    for (int i = 0; i < 60; ++i) {
        Transform& t = NewTransform();
        const Tween made = [&]() {
            switch (i % 6) {
            case 0:
                return Move(t, {1, 2, 3}, 0.5f);
            case 1:
                return LocalRotate(t, {0, 90, 0}, 0.5f);
            case 2:
                return PunchScale(t, Vec3(1), 0.5f);
            case 3:
                return MovePath(t, {{1, 0, 0}, {2, 1, 0}}, 0.5f, {.lookAt = true});
            case 4:
                return To(
                    t, [&t] { return t.localScale().x; }, [&t](float v) { t.SetLocalScale(Vec3(v)); }, 3,
                    0.5f);
            default:
                return Scale(t, Axis::Z, 2, 0.5f).SetUpdate(true);
            }
        }();
        // The loop type depends on the parity of i, so Move, PunchScale and To restart while
        // LocalRotate, MovePath and the axis Scale yoyo.
        made.SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart).OnComplete([] {});
    }
    Run(kFrame); // every tween starts (and takes its path) here
    TweenSystem& tweens = System();
    testing_support::CountAllocations allocations;
    for (int frame = 0; frame < 200; ++frame) // many loops of each
        tweens.Animate();
    EXPECT_EQ(allocations.count(), 0);
    // All sixty must still be alive, or the zero above could come from tweens that had stopped
    // early.
    EXPECT_EQ(tweens.activeCount(), 60u);
}

} // namespace
} // namespace platform::tween::test
