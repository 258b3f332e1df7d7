/*
 * Builds the demo's track, camera and ball through the current engine and reports how the ball
 * fared. Report finds the ball again by its name, so the name given in Build must stay the same.
 */
#include "content/demo/DemoScene.h"

#include "content/demo/FingerPull.h"
#include "platform/core/Visuals.h"
#include "platform/physics/Collider.h"

namespace content::demo {

using namespace platform;

namespace {
constexpr float kTrackLength = 30;
constexpr float kTrackWidth = 4;
} // namespace

void Build() {
    Engine& engine = Engine::Current();

    GameObject& track = engine.CreateObject("Track");
    // The box is 1 high and centred at -0.5, so its top is at y = 0 and it runs from z = 0 to 30.
    track.transform().SetLocalPosition({0, -0.5f, kTrackLength / 2});
    track.AddComponent<BoxCollider>().size = {kTrackWidth, 1, kTrackLength};
    track.AddComponent<MeshRenderer>().mesh = "cube";

    GameObject& camera = engine.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0, 6, -8});
    camera.transform().SetLocalRotation(Euler(25, 0, 0));
    Camera& view = camera.AddComponent<Camera>();

    GameObject& ball = engine.CreateObject("Ball");
    // A radius of 0.5 at this height sets the ball exactly on the track.
    ball.transform().SetLocalPosition({0, 0.5f, 1});
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    ball.AddComponent<MeshRenderer>();
    FingerPull& pull = ball.AddComponent<FingerPull>();
    pull.body = body;
    pull.view = view;
}

void Report(nlohmann::json& report) {
    GameObject* ball = Engine::Current().Find("Ball");
    if (!ball) return;
    const Vec3 p = ball->transform().position();
    report["ball"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
    report["steered"] = ball->GetComponent<FingerPull>()->steered();
    // Both tests are needed: a ball that drops over the side before z = 30 does not count.
    report["fell_off_the_end"] = p.z > kTrackLength && p.y < -1;
}

} // namespace content::demo
