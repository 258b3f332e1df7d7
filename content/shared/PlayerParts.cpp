/*
 * Assembles a player ball in steps and wires its parts into the game components. BuildPlayerRoot
 * comes first, since the other steps work on its result: the body child receives the numbered
 * renderer and the skins, the root receives the effects. SetUpPlayerNumber and SetUpController
 * then hand these parts to the ball and the controller. BuildSkins needs no player, only a parent
 * to hang the skins under.
 */
#include "content/shared/PlayerParts.h"

#include "content/shared/SceneParts.h"
#include "game/common/BallControllerBase.h"
#include "game/common/NumberedBall.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <string>

namespace content {

using namespace platform;

namespace {

constexpr float kSkinOverBody = 1.02f; // a skin sits just outside the body it dresses
constexpr float kBallRadius = 0.5f;
constexpr float kMagnetRadius = 3;
constexpr Color kNumberColor{1, 1, 1, 1};

} // namespace

RowMaterials BallMaterials(const std::string& label, Color color) {
    // Label "64" gives materials named Ball64Color and Ball64Number; only the second is
    // transparent and carries the label.
    return {Paint("Ball" + label + "Color", color),
            Paint("Ball" + label + "Number", kNumberColor, true, label)};
}

MeshRenderer& AddBallBody(GameObject& object, const RowMaterials& row) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = "sphere";
    renderer.sharedMaterials = {row.color, row.number};
    return renderer;
}

void SetUpPlayerNumber(game::NumberedBall& ball, const PlayerRoot& player, std::int32_t number, float scale,
                       const RowMaterials& row) {
    ball.IsPlayer = true;
    // Only stored here; the body's transform has its size from BuildPlayerRoot.
    ball.BallScale = scale;
    ball.BallIndex = 0;
    ball.BallCurrentNo = number;
    ball.Ballbody = AddBallBody(*player.bodyObject, row);
}

std::vector<Ref<GameObject>> BuildSkins(Transform& parent, const std::vector<Skin>& skins) {
    std::vector<Ref<GameObject>> out;
    for (const Skin& skin : skins) {
        GameObject& object = Engine::Current().CreateObject("Skin" + skin.name, &parent);
        // Relative to the parent: under a body scaled to 2 a skin comes to 2.04, so it still
        // covers the shell.
        object.transform().SetLocalScale(Vec3(kSkinOverBody));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.sharedMaterials = {
            std::make_shared<Material>(Material{"Skin" + skin.name, {}, {}, skin.texture, false, {}})};
        object.SetActive(false);
        out.push_back(object);
    }
    return out;
}

GameObject& CreateChild(Transform& parent, const char* name, bool active) {
    GameObject& object = Engine::Current().CreateObject(name, &parent);
    object.SetActive(active);
    return object;
}

PlayerRoot BuildPlayerRoot(float startZ, float bodyScale) {
    GameObject& root = Engine::Current().CreateObject("Player");
    root.tag = "Player";
    // The centre sits one radius up, so the ball rests on a floor at y 0.
    root.transform().SetPosition({0, kBallRadius, startZ});
    auto& body = root.AddComponent<Rigidbody>();
    root.AddComponent<SphereCollider>().radius = kBallRadius;
    GameObject& bodyObject = CreateChild(root.transform(), "Body");
    // Scales the body child, not the root, so the collider's radius stays 0.5 whatever the body's
    // size.
    bodyObject.transform().SetLocalScale(Vec3(bodyScale));
    return {&root, &body, &bodyObject};
}

PlayerEffects BuildPlayerEffects(Transform& root) {
    GameObject& magnet = CreateChild(root, "MagnetTrigger", false);
    auto& magnetBody = magnet.AddComponent<Rigidbody>();
    // Kinematic and without gravity, so physics neither pushes the volume nor drops it away from
    // the ball.
    magnetBody.isKinematic = true;
    magnetBody.useGravity = false;
    auto& magnetVolume = magnet.AddComponent<SphereCollider>();
    magnetVolume.isTrigger = true;
    magnetVolume.radius = kMagnetRadius;
    GameObject& magnetParticle = CreateChild(root, "MagnetParticle", false);
    magnetParticle.AddComponent<ParticleSystem>().playOnAwake = true;
    // Unlike the other two effects, this object is created active and is handed on as its
    // ParticleSystem.
    GameObject& spark = CreateChild(root, "SparkParticle");
    GameObject& skinChange = CreateChild(root, "BallSkinChangeParticle", false);
    skinChange.AddComponent<ParticleSystem>().playOnAwake = true;
    return {&magnet, &magnetParticle, &spark.AddComponent<ParticleSystem>(), &skinChange};
}

void SetUpController(game::BallControllerBase& controller, const PlayerRoot& player,
                     const PlayerEffects& effects, const Steering& steering, const std::vector<Skin>& skins) {
    controller.Ball_Rb = *player.body;
    controller.ballFwdSpeed = steering.forwardSpeed;
    controller.ballHorSpeed = steering.sideSpeed;
    controller.TrackWidth = steering.trackWidth;
    controller.touchSensitivity = steering.touchSensitivity;
    // Creates new skin objects on each call, so a second call for the same player would leave two
    // sets under the body.
    controller.BallSkin = BuildSkins(player.bodyObject->transform(), skins);
    controller.SparkParticle = effects.spark;
    controller.Magnet_Trigger = effects.magnet;
    controller.BallSkinChangeParticle = effects.skinChange;
    controller.MagnetParticle = effects.magnetParticle;
}

} // namespace content
