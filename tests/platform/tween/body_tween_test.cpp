// Physics moves of rigid bodies: advanced by the physics steps, finished there, stopped with the body.
#include "TweenFixture.h"

#include "platform/tween/BodyTweens.h"

namespace platform::tween::test {
namespace {

class BodyTween : public TweenFixture {
protected:
    BodyTween() {
        world.SetFrameTime(0.04); // two physics steps a frame
        world.Build([&] {
            auto& o = world.Create("Ball");
            body = &o.AddComponent<Rigidbody>();
            body->isKinematic = true;
        });
    }
    Rigidbody* body = nullptr;
};

TEST_F(BodyTween, MovesTheBodyEachPhysicsStepAndCompletesInTheStep) {
    double completedAt = -1;
    MoveBody(*body, {0, 0, 5}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        completedAt = world.engine().time();
    });
    world.RunFrames(5); // ten steps: 0.2 s of the move, taken in each step's physics
    EXPECT_NEAR(body->position().z, 2.0f, 1e-4);
    world.engine().SetTimeScale(0); // no physics steps, no move, whatever the update mode
    world.RunFrames(5);
    EXPECT_NEAR(body->position().z, 2.0f, 1e-4);
    world.engine().SetTimeScale(1);
    world.RunFrames(10);
    EXPECT_NEAR(body->position().z, 5.0f, 1e-4);
    EXPECT_NEAR(completedAt, 0.5, 1e-6); // the physics clock, not the frame's (0.52 s)
}

TEST_F(BodyTween, DiesSilentlyWithItsBody) {
    bool completed = false;
    const Tween t = MoveBody(*body, {0, 0, 5}, 0.5f).OnComplete([&] { completed = true; });
    world.RunFrames(2);
    platform::Destroy(*body);
    world.RunFrames(20);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Log::Errors().empty());
}

} // namespace
} // namespace platform::tween::test
