// Velocity changes of one free body over one step: drag, gravity, the force modes, physics moves.
#include "tests/platform/physics/PhysicsScene.h"

namespace physics_test {
namespace {

// One ball with nothing to touch, so a change of velocity comes from the body's own settings and
// forces. Mass 2 keeps the modes that divide by mass apart from those that don't. The body
// reference is taken from ball, so ball must stay declared first.
class FreeBody : public PhysicsScene {
protected:
    GameObject& ball = Ball("Ball", {.position = {0, 10, 0}, .mass = 2, .useGravity = false});
    Rigidbody& body = Body(ball);
};

struct DragCase {
    float drag;
    bool gravity;
};

class Drag : public FreeBody, public ::testing::WithParamInterface<DragCase> {};

// Gravity is added before drag divides. With drag 8 and gravity, y goes from -1 to -1.1962 and is
// then divided by 1.16, giving about -1.0312; the other order would give a different value.
TEST_P(Drag, DividesTheVelocityByOnePlusDragTimesStep) {
    const Vec3 v0(3, -1, 2);
    body.velocity = v0;
    body.drag = GetParam().drag;
    body.useGravity = GetParam().gravity;
    Step();
    const Vec3 before = v0 + (GetParam().gravity ? Vec3(0, -9.81f, 0) * kStep : Vec3(0));
    const Vec3 expected = before / (1 + GetParam().drag * kStep);
    EXPECT_FLOAT_EQ(body.velocity.x, expected.x);
    EXPECT_FLOAT_EQ(body.velocity.y, expected.y);
    EXPECT_FLOAT_EQ(body.velocity.z, expected.z);
    // Positions follow the new velocity.
    EXPECT_NEAR(ball.transform().position().z, expected.z * kStep, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Values, Drag,
                         ::testing::Values(DragCase{0, false}, DragCase{0.5f, false}, DragCase{8, false},
                                           DragCase{8, true}, DragCase{0, true}));

TEST_F(FreeBody, AngularDragDividesTheSpinTheSameWay) {
    body.angularVelocity = {0, 4, 0};
    body.angularDrag = 2;
    Step();
    EXPECT_FLOAT_EQ(body.angularVelocity.y, 4 / (1 + 2 * kStep));
}

// One force mode and the velocity change it should cause. deltaV is a plain function pointer, so
// the lambdas given for it can't capture anything.
struct ModeCase {
    const char* name;
    ForceMode mode;
    Vec3 (*deltaV)(Vec3 force, float mass, float dt);
};

class Modes : public FreeBody, public ::testing::WithParamInterface<ModeCase> {};

// The second step shows that the stored force is cleared once used; otherwise the velocity would
// change again.
TEST_P(Modes, ChangeTheVelocityOnceAtTheNextStep) {
    const Vec3 force(2, 0, -4);
    body.velocity = {1, 1, 1};
    body.AddForce(force, GetParam().mode);
    EXPECT_EQ(body.velocity, Vec3(1, 1, 1)) << "nothing changes before the step";
    Step();
    const Vec3 expected = Vec3(1, 1, 1) + GetParam().deltaV(force, body.mass, kStep);
    EXPECT_FLOAT_EQ(body.velocity.x, expected.x);
    EXPECT_FLOAT_EQ(body.velocity.y, expected.y);
    EXPECT_FLOAT_EQ(body.velocity.z, expected.z);
    Step();
    EXPECT_EQ(body.velocity, expected) << "applied once";
}

// The rotation is set before the force is added, and the local force (0, 0, 3) then acts as (3, 0,
// 0) in the world. The checks allow for rounding in the rotation.
TEST_P(Modes, RelativeForceActsInTheBodysFrame) {
    ball.transform().SetRotation(Euler(0, 90, 0)); // the body's forward is world +x
    body.AddRelativeForce({0, 0, 3}, GetParam().mode);
    Step();
    const Vec3 expected = GetParam().deltaV({3, 0, 0}, body.mass, kStep);
    EXPECT_NEAR(body.velocity.x, expected.x, 1e-5f);
    EXPECT_NEAR(body.velocity.y, 0, 1e-5f);
    EXPECT_NEAR(body.velocity.z, 0, 1e-5f);
}

// For the force (2, 0, -4) on mass 2, the x velocity changes by 0.02 for Force, 1 for Impulse, 2
// for VelocityChange and 0.04 for Acceleration.
INSTANTIATE_TEST_SUITE_P(
    All, Modes,
    ::testing::Values(
        ModeCase{"Force", ForceMode::Force, [](Vec3 f, float m, float dt) { return f / m * dt; }},
        ModeCase{"Impulse", ForceMode::Impulse, [](Vec3 f, float m, float) { return f / m; }},
        ModeCase{"VelocityChange", ForceMode::VelocityChange, [](Vec3 f, float, float) { return f; }},
        ModeCase{"Acceleration", ForceMode::Acceleration, [](Vec3 f, float, float dt) { return f * dt; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The three modes add 1, 4 / 2 = 2 and 50 / 2 * 0.02 = 0.5, so x ends at 3.5. The last call names
// no mode and counts as Force.
TEST_F(FreeBody, ForcesAddUpWithinAStep) {
    body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    body.AddForce({50, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(body.velocity.x, 1 + 4 / 2.0f + 50 / 2.0f * kStep);
}

TEST_F(FreeBody, GravityPullsWhenUsed) {
    body.useGravity = true;
    Step(10);
    EXPECT_NEAR(body.velocity.y, -9.81f * 10 * kStep, 1e-5f);
    EXPECT_EQ(body.velocity.x, 0);
}

// The move replaces the velocity's own travel for that step: z lands on 3, not 3.1. The next step
// goes on from there at the kept velocity and reaches 3.1.
TEST_F(FreeBody, MovePositionArrivesAtTheNextStep) {
    body.velocity = {0, 0, 5};
    body.MovePosition({1, 2, 3});
    EXPECT_EQ(ball.transform().position(), Vec3(0, 10, 0));
    Step();
    EXPECT_EQ(ball.transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(body.velocity, Vec3(0, 0, 5)) << "a move keeps the velocity";
    Step();
    EXPECT_NEAR(ball.transform().position().z, 3 + 5 * kStep, 1e-6f);
}

// The body turns dynamic again before the second step, so a force that was merely held back would
// show up there as a speed of 100.
TEST_F(FreeBody, ForcesOnAKinematicBodyAreDropped) {
    body.isKinematic = true;
    body.AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Step();
    body.isKinematic = false;
    Step();
    EXPECT_EQ(body.velocity, Vec3(0));
}

// The error is thrown by AddForce itself, with no step needed, and its text must name the object.
TEST_F(FreeBody, ForceOnABodyWithoutMassIsRefused) {
    body.mass = 0;
    try {
        body.AddForce({1, 0, 0});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Ball\""), std::string::npos) << e.what();
    }
}

// No step runs here: the errors are already logged when Build returns, in the order the objects
// were created.
TEST_F(PhysicsScene, InvalidMassOrDragIsReportedWhenTheBodyWakes) {
    world.Build([&] {
        world.Create("Weightless").AddComponent<Rigidbody>().mass = -1;
        world.Create("Pushy").AddComponent<Rigidbody>().drag = -2;
    });
    const auto errors = Log::Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"Weightless\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("mass"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("drag"), std::string::npos) << errors[1];
}

} // namespace
} // namespace physics_test
