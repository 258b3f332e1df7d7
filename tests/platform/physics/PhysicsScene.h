#pragma once
// Small physics scenes for the tests: a world stepping once per frame, boxes, balls, and a component that
// records every trigger and collision message it gets.
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace platform;

// The engine's fixed step, as the physics step sees it.
constexpr float kStep = float(0.02);

struct Message {
    std::string hook;  // "TriggerEnter", "CollisionStay", ...
    std::string other; // name of the other collider's object
    std::int64_t frame;
    Collision collision; // collision messages only
};

class Recorder final : public Behaviour<Recorder> {
public:
    std::vector<Message> messages;
    // Runs after recording, to let a test act from inside a message.
    std::function<void(const Message&)> react;

    void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other, {}); }
    void OnTriggerStay(Collider& other) override { Record("TriggerStay", other, {}); }
    void OnTriggerExit(Collider& other) override { Record("TriggerExit", other, {}); }
    void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", *c.collider, c); }
    void OnCollisionStay(const Collision& c) override { Record("CollisionStay", *c.collider, c); }
    void OnCollisionExit(const Collision& c) override { Record("CollisionExit", *c.collider, c); }

    int Count(std::string_view hook) const {
        return int(std::count_if(messages.begin(), messages.end(),
                                 [&](const Message& m) { return m.hook == hook; }));
    }
    std::vector<std::int64_t> Frames(std::string_view hook) const {
        std::vector<std::int64_t> frames;
        for (const Message& m : messages)
            if (m.hook == hook) frames.push_back(m.frame);
        return frames;
    }
    const Message* First(std::string_view hook) const {
        for (const Message& m : messages)
            if (m.hook == hook) return &m;
        return nullptr;
    }

private:
    void Record(const char* hook, Collider& other, const Collision& c) {
        messages.push_back({hook, other.gameObject().name, Time::frameCount(), c});
        if (react) react(messages.back());
    }
};

struct BallSetup {
    Vec3 position{0, 0, 0};
    float radius = 0.5f;
    Vec3 velocity{0, 0, 0};
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
};

// A world that runs exactly one physics step per frame.
class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { world.SetFrameTime(world.engine().fixedDeltaTime()); }

    testing_support::TestWorld world;

    void Step(int steps = 1) { world.RunFrames(steps); }

    GameObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                    Quat rotation = IdentityQuat()) {
        GameObject* object = nullptr;
        world.Build([&] {
            object = &world.Create(name);
            object->transform().SetPosition(position);
            object->transform().SetRotation(rotation);
            auto& box = object->AddComponent<BoxCollider>();
            box.size = size;
            box.isTrigger = trigger;
        });
        return *object;
    }

    // A sphere collider with a rigid body on one object.
    GameObject& Ball(const std::string& name, const BallSetup& setup) {
        GameObject* object = nullptr;
        world.Build([&] {
            object = &world.Create(name);
            object->transform().SetPosition(setup.position);
            auto& body = object->AddComponent<Rigidbody>();
            body.velocity = setup.velocity;
            body.mass = setup.mass;
            body.useGravity = setup.useGravity;
            body.isKinematic = setup.isKinematic;
            object->AddComponent<SphereCollider>().radius = setup.radius;
        });
        return *object;
    }

    static Rigidbody& Body(GameObject& object) { return *object.GetComponent<Rigidbody>(); }
    static Recorder& Record(GameObject& object) { return object.AddComponent<Recorder>(); }
};

} // namespace physics_test
