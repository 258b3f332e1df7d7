// The level-mode player ball: the shared root, body, skins, magnet volume and effects, with the level
// ball table's first row, the camera target and the level controller.
#include "content/gameplay/GamePlayBuild.h"
#include "content/shared/PlayerParts.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/MagnetTrigger.h"
#include "game/level/PlayerCameraTargetPoint.h"

namespace content::gameplay {

using namespace platform;

// Needs at least one row in both the ball table and the materials, since front() on an empty
// vector is undefined. The parts are made before the controller, which is then handed references
// to them.
PlayerRig BuildPlayer(const GamePlayData& data, const std::vector<RowMaterials>& materials,
                      game::GameManager& manager) {
    const BallRow& first = data.balls.front();
    const PlayerRoot player = BuildPlayerRoot(data.player.startZ, first.scale);
    GameObject& root = *player.root;
    auto& number = root.AddComponent<game::BallPhysics>();
    SetUpPlayerNumber(number, player, first.number, first.scale, materials.front());

    auto& target = AddCameraTarget<game::PlayerCameraTargetPoint>(root.transform(), data.camera);
    // Only the depth of the configured target goes into NewOffset; its x and y stay 0.
    target.NewOffset = {0, 0, data.camera.target.z};

    const PlayerEffects effects = BuildPlayerEffects(root.transform());
    // The trigger sits on the magnet object of the effects, not on the root, and gets its link
    // back once the controller exists.
    auto& attraction = effects.magnet->AddComponent<game::MagnetTrigger>();

    auto& controller = root.AddComponent<game::BallController>();
    const PlayerTuning& p = data.player;
    SetUpController(controller, player, effects,
                    {p.forwardSpeed, p.sideSpeed, p.trackWidth, p.touchSensitivity}, data.skins);
    controller._BallPhysics = number;
    controller._camTarget = target;
    controller.Manager = manager;
    attraction._ballController = controller;

    // The root is returned inactive, so the ball takes no part in the scene until something
    // activates it.
    root.SetActive(false);
    return {&root, &target.transform(), &controller};
}

} // namespace content::gameplay
