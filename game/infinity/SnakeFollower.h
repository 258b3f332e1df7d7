#pragma once
// The chain of balls the endless-mode player ball pulls behind it: one body part per merge of the
// player, the newest right behind the leading entry, one removed per drop. After each frame's updates
// every part closes on the one ahead of it, faster the farther behind it is and the faster the ball runs.
// It is drawn as the same follow on where the ball is drawn (DrawnChain), so it moves as smoothly.
#include "game/infinity/DrawnChain.h"
#include "platform/core/DrawnPoses.h"
#include "platform/core/Engine.h"

#include <vector>

namespace game {

class BallControllerInfinite;
class BallPhysicsInfinite;

class SnakeFollower : public platform::Behaviour<SnakeFollower>, public platform::DrawnPlacer {
public:
    platform::Ref<BallControllerInfinite> _ballController;
    platform::Ref<BallPhysicsInfinite> _ballPhysics;
    // Entry 0 leads (set in the scene); then the body parts, newest first.
    std::vector<platform::Ref<platform::Transform>> bodyParts;
    float minDistance = 0.25f; // scales the follow; grows with the chain
    float speed = 0;           // gain of the follow

    static constexpr float kDistanceStep = 0.01f; // minDistance per part
    static constexpr float kSpeedStep = 0.04f;    // the ball's forward speed per part
    static constexpr float kBelowLeader = 0.025f; // every part runs this far below the leading entry
    static constexpr float kMaxStep = 0.5f;       // at most half the way per frame

    // The container stays where it is when the player's root moves.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void PlaceDrawn(platform::DrawnPoses& drawn) override;

    // How far a part `distance` behind the one ahead closes on it in a frame of `frameTime`.
    float FollowFactor(float distance, float frameTime) const;

    // After a merge of the player, whose new row is already set: a part of the number it had before.
    void AddBodyPart();
    // After a drop of the player: the newest part goes.
    void DeAttachBodyPart();

private:
    float dis = 0;
    platform::Ref<platform::Transform> curBodyPart;
    platform::Ref<platform::Transform> PrevBodyPart;
    DrawnChain drawn_;
};

} // namespace game
