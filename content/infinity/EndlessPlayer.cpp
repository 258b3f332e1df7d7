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

using gameplay::CreateChild;

EndlessPlayerRig BuildEndlessPlayer(const InfinityData& data, const gameplay::GamePlayData& shared,
                                    game::InfiniteModeManager& manager) {
    const game::InfiniteModeManager::BallsInfo& first = manager._BallsInfo.front();
    const gameplay::PlayerRoot player = gameplay::BuildPlayerRoot(data.player.startZ, first.BallScale);
    GameObject& root = *player.root;
    Rigidbody& body = *player.body;
    GameObject& bodyObject = *player.bodyObject;
    auto& number = root.AddComponent<game::BallPhysicsInfinite>();
    number.IsPlayer = true;
    number.BallScale = first.BallScale;
    number.BallIndex = 0;
    number.BallCurrentNo = 2;
    number.Counter_Index = 0;
    number.Ballbody = gameplay::AddBallBody(bodyObject, {first.BallColorMat, first.BallNoMat});

    GameObject& targetObject = CreateChild(root.transform(), "CameraTarget");
    targetObject.transform().SetLocalPosition(shared.camera.target);
    auto& target = targetObject.AddComponent<game::PlayerCameraTargetInfiniteMode>();
    target.followAxis = shared.camera.followAxis;

    // The chain leaves the root when it wakes; the ball itself leads it.
    auto& chain = CreateChild(root.transform(), "SnakeBody").AddComponent<game::SnakeFollower>();
    chain.bodyParts = {root.transform()};
    chain.speed = data.player.chainSpeed;
    chain._ballPhysics = number;
    number._snakeBall = chain;

    const gameplay::PlayerEffects effects = gameplay::BuildPlayerEffects(root.transform());
    auto& attraction = effects.magnet->AddComponent<game::MagnetTriggerInfinite>();

    auto& controller = root.AddComponent<game::BallControllerInfinite>();
    controller.Ball_Rb = body;
    controller.ballFwdSpeed = data.player.forwardSpeed;
    controller.ballHorSpeed = data.player.sideSpeed;
    controller.TrackWidth = data.player.trackWidth;
    controller.touchSensitivity = data.player.touchSensitivity;
    controller.BallSkin = gameplay::BuildSkins(bodyObject.transform(), shared.skins);
    controller.SparkParticle = effects.spark;
    controller._BallPhysics = number;
    controller.Magnet_Trigger = effects.magnet;
    controller.BallSkinChangeParticle = effects.skinChange;
    controller.MagnetParticle = effects.magnetParticle;
    controller._camTarget = target;
    controller.Manager = manager;
    attraction._ballController = controller;
    chain._ballController = controller;

    root.SetActive(false);
    return {&root, &targetObject.transform(), &controller};
}

} // namespace content::infinity
