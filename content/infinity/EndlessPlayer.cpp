// The endless player ball: rigid body and collider on the root, the numbered body as first child (with
// the skins under it), the chain's container, the camera target, the magnet volume and the effects.
#include "content/gameplay/GamePlayBuild.h"
#include "content/infinity/InfinityBuild.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/infinity/MagnetTriggerInfinite.h"
#include "game/infinity/PlayerCameraTargetInfiniteMode.h"
#include "game/infinity/SnakeFollower.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace content::infinity {

using namespace platform;

namespace {

constexpr float kBallRadius = 0.5f;
constexpr float kMagnetRadius = 3;

GameObject& Child(Transform& parent, const char* name, bool active = true) {
    GameObject& object = Engine::Current().CreateObject(name, &parent);
    object.SetActive(active);
    return object;
}

} // namespace

EndlessPlayerRig BuildEndlessPlayer(const InfinityData& data, const gameplay::GamePlayData& shared,
                                    game::InfiniteModeManager& manager) {
    const game::InfiniteModeManager::BallsInfo& first = manager._BallsInfo.front();
    GameObject& root = Engine::Current().CreateObject("Player");
    root.tag = "Player";
    root.transform().SetPosition({0, kBallRadius, data.player.startZ});
    auto& body = root.AddComponent<Rigidbody>();
    root.AddComponent<SphereCollider>().radius = kBallRadius;

    GameObject& bodyObject = Child(root.transform(), "Body");
    bodyObject.transform().SetLocalScale(Vec3(first.BallScale));
    auto& number = root.AddComponent<game::BallPhysicsInfinite>();
    number.IsPlayer = true;
    number.BallScale = first.BallScale;
    number.BallIndex = 0;
    number.BallCurrentNo = 2;
    number.Counter_Index = 0;
    number.Ballbody = gameplay::AddBallBody(bodyObject, {first.BallColorMat, first.BallNoMat});

    GameObject& targetObject = Child(root.transform(), "CameraTarget");
    targetObject.transform().SetLocalPosition(shared.camera.target);
    auto& target = targetObject.AddComponent<game::PlayerCameraTargetInfiniteMode>();
    target.followAxis = shared.camera.followAxis;

    // The chain leaves the root when it wakes; the ball itself leads it.
    auto& chain = Child(root.transform(), "SnakeBody").AddComponent<game::SnakeFollower>();
    chain.bodyParts = {root.transform()};
    chain.speed = data.player.chainSpeed;
    chain._ballPhysics = number;
    number._snakeBall = chain;

    // A kinematic body of its own, so that what the volume overlaps (spikes, walls, patch triggers) is
    // reported to it alone and never to the ball's own handlers.
    GameObject& magnet = Child(root.transform(), "MagnetTrigger", false);
    auto& magnetBody = magnet.AddComponent<Rigidbody>();
    magnetBody.isKinematic = true;
    magnetBody.useGravity = false;
    auto& magnetVolume = magnet.AddComponent<SphereCollider>();
    magnetVolume.isTrigger = true;
    magnetVolume.radius = kMagnetRadius;
    auto& attraction = magnet.AddComponent<game::MagnetTriggerInfinite>();
    GameObject& magnetParticle = Child(root.transform(), "MagnetParticle", false);
    magnetParticle.AddComponent<ParticleSystem>();
    GameObject& spark = Child(root.transform(), "SparkParticle");
    GameObject& skinChange = Child(root.transform(), "BallSkinChangeParticle", false);
    skinChange.AddComponent<ParticleSystem>();

    auto& controller = root.AddComponent<game::BallControllerInfinite>();
    controller.Ball_Rb = body;
    controller.ballFwdSpeed = data.player.forwardSpeed;
    controller.ballHorSpeed = data.player.sideSpeed;
    controller.TrackWidth = data.player.trackWidth;
    controller.touchSensitivity = data.player.touchSensitivity;
    controller.BallSkin = gameplay::BuildSkins(bodyObject.transform(), shared.skins);
    controller.SparkParticle = spark.AddComponent<ParticleSystem>();
    controller._BallPhysics = number;
    controller.Magnet_Trigger = magnet;
    controller.BallSkinChangeParticle = skinChange;
    controller.MagnetParticle = magnetParticle;
    controller._camTarget = target;
    controller.Manager = manager;
    attraction._ballController = controller;
    chain._ballController = controller;

    root.SetActive(false);
    return {&root, &targetObject.transform(), &controller};
}

} // namespace content::infinity
