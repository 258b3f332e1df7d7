// A steady physics step allocates nothing: balls rolling in touching rows through a trigger volume, with
// collision and trigger messages going out every step. Counts heap allocations of this test program while
// a flag is set.
#include "tests/platform/physics/PhysicsScene.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
} // namespace

// Every plain form is replaced, so whatever allocates here is freed here too.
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

namespace physics_test {
namespace {

// Counts messages without storing them.
class Tally final : public Behaviour<Tally> {
public:
    long* count = nullptr;
    void OnCollisionStay(const Collision&) override { ++*count; }
    void OnTriggerStay(Collider&) override { ++*count; }
};

TEST_F(PhysicsScene, SteadyStepsAllocateNothing) {
    long messages = 0;
    Box("Track", {0, 0, 50}, {6, 1, 120});
    world.Build([&] {
        GameObject& volume = world.Create("Volume");
        volume.transform().SetPosition({0, 1, 50});
        auto& box = volume.AddComponent<BoxCollider>();
        box.size = {6, 2, 120};
        box.isTrigger = true;
    });
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 3; ++column) {
            GameObject& ball =
                Ball("Ball", {.position = {float(column) - 1, 1, float(row) * 1.5f}, .velocity = {0, 0, 2}});
            ball.AddComponent<Tally>().count = &messages;
        }
    Step(50);
    g_counting = true;
    Step(200);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(messages, 30 * 250) << "collision and trigger messages went out every step";
}

} // namespace
} // namespace physics_test
