// The player ball: rigid body and collider on the root, the numbered body as first child (with the skins
// under it), the camera target, the magnet volume and the ball's effects.
#include "content/gameplay/GamePlayBuild.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/MagnetTrigger.h"
#include "game/level/PlayerCameraTargetPoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace content::gameplay {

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

PlayerRig BuildPlayer(const GamePlayData& data, const std::vector<RowMaterials>& materials,
                      game::GameManager& manager) {
    const BallRow& first = data.balls.front();
    GameObject& root = Engine::Current().CreateObject("Player");
    root.tag = "Player";
    root.transform().SetPosition({0, kBallRadius, data.player.startZ});
    auto& body = root.AddComponent<Rigidbody>();
    root.AddComponent<SphereCollider>().radius = kBallRadius;

    GameObject& bodyObject = Child(root.transform(), "Body");
    bodyObject.transform().SetLocalScale(Vec3(first.scale));
    auto& number = root.AddComponent<game::BallPhysics>();
    number.IsPlayer = true;
    number.BallScale = first.scale;
    number.BallIndex = 0;
    number.BallCurrentNo = first.number;
    number.Ballbody = AddBallBody(bodyObject, materials.front());

    GameObject& targetObject = Child(root.transform(), "CameraTarget");
    targetObject.transform().SetLocalPosition(data.camera.target);
    auto& target = targetObject.AddComponent<game::PlayerCameraTargetPoint>();
    target.followAxis = data.camera.followAxis;
    target.NewOffset = {0, 0, data.camera.target.z};

    // The magnet volume is a kinematic body of its own, so that what it overlaps (spikes, the finish) is
    // reported to it alone and never to the ball's own handlers.
    GameObject& magnet = Child(root.transform(), "MagnetTrigger", false);
    auto& magnetBody = magnet.AddComponent<Rigidbody>();
    magnetBody.isKinematic = true;
    magnetBody.useGravity = false;
    auto& magnetVolume = magnet.AddComponent<SphereCollider>();
    magnetVolume.isTrigger = true;
    magnetVolume.radius = kMagnetRadius;
    auto& attraction = magnet.AddComponent<game::MagnetTrigger>();
    GameObject& magnetParticle = Child(root.transform(), "MagnetParticle", false);
    magnetParticle.AddComponent<ParticleSystem>();
    GameObject& spark = Child(root.transform(), "SparkParticle");
    GameObject& skinChange = Child(root.transform(), "BallSkinChangeParticle", false);
    skinChange.AddComponent<ParticleSystem>();

    auto& controller = root.AddComponent<game::BallController>();
    controller.Ball_Rb = body;
    controller.ballFwdSpeed = data.player.forwardSpeed;
    controller.ballHorSpeed = data.player.sideSpeed;
    controller.TrackWidth = data.player.trackWidth;
    controller.touchSensitivity = data.player.touchSensitivity;
    controller.BallSkin = BuildSkins(bodyObject.transform(), data.skins);
    controller.SparkParticle = spark.AddComponent<ParticleSystem>();
    controller._BallPhysics = number;
    controller.Magnet_Trigger = magnet;
    attraction._ballController = controller;
    controller.BallSkinChangeParticle = skinChange;
    controller.MagnetParticle = magnetParticle;
    controller._camTarget = target;
    controller.Manager = manager;

    root.SetActive(false);
    return {&root, &targetObject.transform(), &controller};
}

} // namespace content::gameplay
