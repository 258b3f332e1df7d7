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

} // namespace

GameObject& CreateChild(Transform& parent, const char* name, bool active) {
    GameObject& object = Engine::Current().CreateObject(name, &parent);
    object.SetActive(active);
    return object;
}

PlayerRoot BuildPlayerRoot(float startZ, float bodyScale) {
    GameObject& root = Engine::Current().CreateObject("Player");
    root.tag = "Player";
    root.transform().SetPosition({0, kBallRadius, startZ});
    auto& body = root.AddComponent<Rigidbody>();
    root.AddComponent<SphereCollider>().radius = kBallRadius;
    GameObject& bodyObject = CreateChild(root.transform(), "Body");
    bodyObject.transform().SetLocalScale(Vec3(bodyScale));
    return {&root, &body, &bodyObject};
}

PlayerEffects BuildPlayerEffects(Transform& root) {
    GameObject& magnet = CreateChild(root, "MagnetTrigger", false);
    auto& magnetBody = magnet.AddComponent<Rigidbody>();
    magnetBody.isKinematic = true;
    magnetBody.useGravity = false;
    auto& magnetVolume = magnet.AddComponent<SphereCollider>();
    magnetVolume.isTrigger = true;
    magnetVolume.radius = kMagnetRadius;
    GameObject& magnetParticle = CreateChild(root, "MagnetParticle", false);
    magnetParticle.AddComponent<ParticleSystem>();
    GameObject& spark = CreateChild(root, "SparkParticle");
    GameObject& skinChange = CreateChild(root, "BallSkinChangeParticle", false);
    skinChange.AddComponent<ParticleSystem>();
    return {&magnet, &magnetParticle, &spark.AddComponent<ParticleSystem>(), &skinChange};
}

PlayerRig BuildPlayer(const GamePlayData& data, const std::vector<RowMaterials>& materials,
                      game::GameManager& manager) {
    const BallRow& first = data.balls.front();
    const PlayerRoot player = BuildPlayerRoot(data.player.startZ, first.scale);
    GameObject& root = *player.root;
    Rigidbody& body = *player.body;
    GameObject& bodyObject = *player.bodyObject;
    auto& number = root.AddComponent<game::BallPhysics>();
    number.IsPlayer = true;
    number.BallScale = first.scale;
    number.BallIndex = 0;
    number.BallCurrentNo = first.number;
    number.Ballbody = AddBallBody(bodyObject, materials.front());

    GameObject& targetObject = CreateChild(root.transform(), "CameraTarget");
    targetObject.transform().SetLocalPosition(data.camera.target);
    auto& target = targetObject.AddComponent<game::PlayerCameraTargetPoint>();
    target.followAxis = data.camera.followAxis;
    target.NewOffset = {0, 0, data.camera.target.z};

    const PlayerEffects effects = BuildPlayerEffects(root.transform());
    auto& attraction = effects.magnet->AddComponent<game::MagnetTrigger>();

    auto& controller = root.AddComponent<game::BallController>();
    controller.Ball_Rb = body;
    controller.ballFwdSpeed = data.player.forwardSpeed;
    controller.ballHorSpeed = data.player.sideSpeed;
    controller.TrackWidth = data.player.trackWidth;
    controller.touchSensitivity = data.player.touchSensitivity;
    controller.BallSkin = BuildSkins(bodyObject.transform(), data.skins);
    controller.SparkParticle = effects.spark;
    controller._BallPhysics = number;
    controller.Magnet_Trigger = effects.magnet;
    attraction._ballController = controller;
    controller.BallSkinChangeParticle = effects.skinChange;
    controller.MagnetParticle = effects.magnetParticle;
    controller._camTarget = target;
    controller.Manager = manager;

    root.SetActive(false);
    return {&root, &targetObject.transform(), &controller};
}

} // namespace content::gameplay
