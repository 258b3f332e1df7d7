#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

struct Late final : EngineSystem {
    explicit Late(Engine&) {}
    int order() const override { return -10; } // sorts before the system that makes it
    void FixedStep(double) override { ++steps; }
    void Animate() override { ++frames; }
    int steps = 0, frames = 0;
};

// Makes the other system from inside its own physics step, the way a trigger message that starts the
// first tween makes the tween system.
struct Maker final : EngineSystem {
    explicit Maker(Engine& e) : engine(e) {}
    void FixedStep(double) override {
        ++steps;
        engine.System<Late>();
    }
    Engine& engine;
    int steps = 0;
};

TEST(EngineSystems, ASystemMadeWhileTheSystemsRunJoinsAfterThatPass) {
    TestWorld world;
    world.SetFrameTime(0.02);
    Maker& maker = world.engine().System<Maker>();
    world.RunFrames(1);
    Late* late = world.engine().TrySystem<Late>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(maker.steps, 1); // the pass went on with its own list, once per system
    EXPECT_EQ(late->steps, 0);
    EXPECT_EQ(late->frames, 1); // the frame's later passes have it
    world.RunFrames(3);
    EXPECT_EQ(maker.steps, 4);
    EXPECT_EQ(late->steps, 3);
    EXPECT_EQ(late->frames, 4);
}

} // namespace
