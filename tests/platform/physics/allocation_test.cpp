// A steady physics step allocates nothing: balls rolling in touching rows through a trigger volume, with
// collision and trigger messages going out every step.
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/AllocationCounter.h"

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
    testing_support::CountAllocations allocations;
    Step(200);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_GT(messages, 30 * 250) << "collision and trigger messages went out every step";
}

} // namespace
} // namespace physics_test
