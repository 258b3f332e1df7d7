// The endless player ball: the shared root, body, skins, magnet volume and effects, with the endless
// table's first row, the chain's container, the camera target and the endless controller.
#include "content/infinity/InfinityBuild.h"
#include "content/shared/PlayerParts.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/infinity/MagnetTriggerInfinite.h"
#include "game/infinity/PlayerCameraTargetInfiniteMode.h"
#include "game/infinity/SnakeFollower.h"

namespace content::infinity {

using namespace platform;

EndlessPlayerRig BuildEndlessPlayer(const InfinityData& data, const CameraTuning& camera,
                                    const std::vector<Skin>& skins, game::InfiniteModeManager& manager) {
    const game::InfiniteModeManager::BallsInfo& first = manager._BallsInfo.front();
    const PlayerRoot player = BuildPlayerRoot(data.player.startZ, first.BallScale);
    GameObject& root = *player.root;
    auto& number = root.AddComponent<game::BallPhysicsInfinite>();
    SetUpPlayerNumber(number, player, first.BallCountNo, first.BallScale,
                      {first.BallColorMat, first.BallNoMat});

    auto& target = AddCameraTarget<game::PlayerCameraTargetInfiniteMode>(root.transform(), camera);

    // The chain leaves the root when it wakes; the ball itself leads it.
    auto& chain = CreateChild(root.transform(), "SnakeBody").AddComponent<game::SnakeFollower>();
    chain.bodyParts = {root.transform()};
    chain.speed = data.player.chainSpeed;
    chain._ballPhysics = number;
    number._snakeBall = chain;

    const PlayerEffects effects = BuildPlayerEffects(root.transform());
    auto& attraction = effects.magnet->AddComponent<game::MagnetTriggerInfinite>();

    auto& controller = root.AddComponent<game::BallControllerInfinite>();
    const EndlessTuning& p = data.player;
    SetUpController(controller, player, effects,
                    {p.forwardSpeed, p.sideSpeed, p.trackWidth, p.touchSensitivity}, skins);
    controller._BallPhysics = number;
    controller._camTarget = target;
    controller.Manager = manager;
    attraction._ballController = controller;
    chain._ballController = controller;

    root.SetActive(false);
    return {&root, &target.transform(), &controller};
}

} // namespace content::infinity
