#pragma once
// The pieces of a player ball that both scenes build: the numbered body's materials and skins, the root
// with its body, the magnet volume and the effects, and the controller's settings they share.
#include "content/readers/SceneData.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Rigidbody;
}

namespace game {
class BallControllerBase;
class NumberedBall;
} // namespace game

namespace content {

// The two materials of a row of a ball table.
struct RowMaterials {
    platform::MaterialRef color;
    platform::MaterialRef number;
};

// The two materials of the ball row labelled `label` ("64", "8A"): its shell of `color` and the label
// drawn in white on a see-through layer.
RowMaterials BallMaterials(const std::string& label, platform::Color color);
// A sphere renderer with the row's shell in slot 0 and its number in slot 1.
platform::MeshRenderer& AddBallBody(platform::GameObject& object, const RowMaterials& row);
// One inactive skin object per skin under `parent`, in skin order.
std::vector<platform::Ref<platform::GameObject>> BuildSkins(platform::Transform& parent,
                                                            const std::vector<Skin>& skins);

// A child object of `parent`, active or not.
platform::GameObject& CreateChild(platform::Transform& parent, const char* name, bool active = true);

// The root is tagged "Player" and carries the rigid body and the collider; the numbered body is its
// first child.
struct PlayerRoot {
    platform::GameObject* root;
    platform::Rigidbody* body;
    platform::GameObject* bodyObject;
};
PlayerRoot BuildPlayerRoot(float startZ, float bodyScale);
// The magnet volume is a kinematic body of its own, so that what it overlaps (spikes, walls, the finish)
// is reported to it alone and never to the ball's own handlers; it and the effects start inactive.
struct PlayerEffects {
    platform::GameObject* magnet;
    platform::GameObject* magnetParticle;
    platform::ParticleSystem* spark;
    platform::GameObject* skinChange;
};
PlayerEffects BuildPlayerEffects(platform::Transform& root);

// Makes `ball`, on the player's root, the player's numbered ball at row 0 of its table: showing `number`
// at `scale`, its body dressed in the row's materials.
void SetUpPlayerNumber(game::NumberedBall& ball, const PlayerRoot& player, std::int32_t number, float scale,
                       const RowMaterials& row);

// The camera target of type `Target` under the root, at the camera tuning's offset and follow axes.
template <class Target> Target& AddCameraTarget(platform::Transform& root, const CameraTuning& camera) {
    platform::GameObject& object = CreateChild(root, "CameraTarget");
    object.transform().SetLocalPosition(camera.target);
    auto& target = object.AddComponent<Target>();
    target.followAxis = camera.followAxis;
    return target;
}

// How a player ball moves, from a scene's data file.
struct Steering {
    float forwardSpeed;
    float sideSpeed;
    float trackWidth;
    float touchSensitivity;
};
// Sets what the controllers of both modes share: the body, the steering, the skins and the effects.
void SetUpController(game::BallControllerBase& controller, const PlayerRoot& player,
                     const PlayerEffects& effects, const Steering& steering, const std::vector<Skin>& skins);

} // namespace content
