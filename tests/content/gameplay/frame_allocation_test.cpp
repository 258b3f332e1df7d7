// A steady-state frame of a level run makes no heap allocation: the ball's physics step, the steering,
// the camera target and the camera reuse their storage.
#include "content/Game.h"
#include "content/gameplay/UiBuild.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/ui/UiSystem.h"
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

// A level run in its steady state: the ball rolls and follows a held finger, the camera target and the
// camera brain follow it, and the services' start-up is over.
TEST(GamePlayFrameAllocation, SteadyStateRollingFrameAllocatesNothing) {
    testing_support::TestWorld world;
    content::RunSettings settings;
    settings.contentDir = content::BuiltInContentDir();
    settings.dataDir = world.dataDir();
    content::InstallGame(world.engine(), settings);
    auto& fingers = platform::InputSystem::Get().AddSource<platform::ScriptedFingerSource>();
    fingers.Down(0.5, 0, {540, 500});
    fingers.Move(1.0, 0, {800, 500});
    fingers.Move(3.5, 0, {300, 500});
    world.engine().LoadScene("GamePlay");
    world.RunSeconds(0.3);
    ASSERT_TRUE(platform::UiSystem::Get().Click(content::gameplay::kTapToPlayButton));
    world.RunSeconds(2.7);
    ASSERT_TRUE(game::GameManager::Instance->Player->GetComponent<game::BallController>()->IsStartGame);

    g_allocations = 0;
    g_counting = true;
    world.RunFrames(120);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

} // namespace
