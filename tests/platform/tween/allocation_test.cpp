// The tween update allocates nothing once its tweens are running. Counts heap allocations of this test
// program while a flag is set.
#include "TweenFixture.h"

#include "platform/tween/TweenSystem.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

// Every plain form is replaced, so whatever allocates here is freed here too.
namespace {
void* Allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace platform::tween::test {
namespace {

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
        made.SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart).OnComplete([] {});
    }
    Run(kFrame); // every tween starts (and takes its path) here
    TweenSystem& tweens = System();
    g_counting = true;
    for (int frame = 0; frame < 200; ++frame) // many loops of each
        tweens.Animate();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(tweens.activeCount(), 60u);
}

} // namespace
} // namespace platform::tween::test
