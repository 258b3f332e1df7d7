// Identical worlds give bit-identical runs, whatever the addresses of their objects.
#include "tests/platform/physics/PhysicsScene.h"

#include <cstring>
#include <memory>

namespace physics_test {
namespace {

struct Snapshot {
    std::vector<Vec3> positions, velocities;
    std::vector<Quat> rotations;
    int collisionEnters = 0;
};

// A crowded track: balls in touching rows with seeded random velocities, a kinematic sweeper and a trigger.
Snapshot RunCrowdedTrack(std::size_t holes) {
    testing_support::TestWorld world(7);
    world.SetFrameTime(world.engine().fixedDeltaTime());
    // Freed blocks of the sizes of our objects: the allocator hands them out again last-freed first, so
    // objects of this run get addresses in an order unlike their creation order.
    for (std::size_t size :
         {sizeof(GameObject), sizeof(Transform), sizeof(Rigidbody), sizeof(SphereCollider)}) {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (std::size_t i = 0; i < holes; ++i)
            blocks.push_back(std::make_unique<char[]>(size));
    }

    Snapshot out;
    std::vector<GameObject*> balls;
    world.Build([&] {
        world.Create("Track").AddComponent<BoxCollider>().size = {6, 1, 60};
        GameObject& gate = world.Create("Gate");
        gate.transform().SetPosition({0, 1, 10});
        auto& volume = gate.AddComponent<BoxCollider>();
        volume.size = {6, 2, 1};
        volume.isTrigger = true;
        auto& random = world.engine().random();
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 5; ++column) {
                GameObject& ball = world.Create("Ball");
                ball.transform().SetPosition(
                    {float(column) - 2, 1.0f + 0.2f * float(row % 3), float(row) * 1.5f - 20});
                auto& body = ball.AddComponent<Rigidbody>();
                body.velocity = {random.Range(-1.0f, 1.0f), 0, random.Range(0.0f, 4.0f)};
                body.mass = random.Range(0.5f, 2.0f);
                ball.AddComponent<SphereCollider>().radius = 0.5f;
                balls.push_back(&ball);
            }
    });
    int* enters = &out.collisionEnters;
    struct Counter final : Behaviour<Counter> {
        int* count = nullptr;
        void OnCollisionEnter(const Collision&) override { ++*count; }
    };
    for (GameObject* ball : balls)
        ball->AddComponent<Counter>().count = enters;
    world.RunFrames(300);
    for (GameObject* ball : balls) {
        out.positions.push_back(ball->transform().position());
        out.rotations.push_back(ball->transform().rotation());
        out.velocities.push_back(ball->GetComponent<Rigidbody>()->velocity);
    }
    return out;
}

template <class T> bool BitIdentical(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

TEST(Determinism, IdenticalWorldsRunBitIdentically) {
    const Snapshot first = RunCrowdedTrack(0);
    const Snapshot second = RunCrowdedTrack(400);
    EXPECT_GT(first.collisionEnters, 100) << "the balls did meet the track and each other";
    EXPECT_TRUE(BitIdentical(first.positions, second.positions));
    EXPECT_TRUE(BitIdentical(first.rotations, second.rotations));
    EXPECT_TRUE(BitIdentical(first.velocities, second.velocities));
    EXPECT_EQ(first.collisionEnters, second.collisionEnters);
}

} // namespace
} // namespace physics_test
