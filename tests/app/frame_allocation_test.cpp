// A steady-state frame of the demo scene makes no heap allocation: the frame loop, physics, input and
// follow code reuse their storage.
#include "content/Game.h"
#include "content/demo/DemoScene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
} // namespace

namespace {
void* Allocate(std::size_t size) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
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

namespace {

TEST(FrameAllocation, SteadyStateDemoFrameAllocatesNothing) {
    testing_support::TestWorld world;
    content::RunSettings settings;
    settings.contentDir = content::BuiltInContentDir();
    settings.dataDir = world.dataDir();
    content::InstallGame(world.engine(), settings);
    auto& fingers = platform::InputSystem::Get().AddSource<platform::ScriptedFingerSource>();
    fingers.Down(0.2, 0, {540, 500});
    fingers.Move(0.5, 0, {800, 500});
    world.engine().LoadScene(content::demo::kSceneName);
    // The scene is built, the finger is down and steering, and the services' start-up is over (the
    // first advert loads take a second of simulated network time).
    world.RunSeconds(2.0);

    g_allocations = 0;
    g_counting = true;
    world.RunFrames(120);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

} // namespace
