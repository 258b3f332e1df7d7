#pragma once
// The chain of balls the endless-mode player ball pulls behind it: one body part per merge of the
// player, the newest right behind the leading entry, one removed per drop. After each frame's updates
// every part closes on the one ahead of it, faster the farther behind it is and the faster the ball runs.
#include "platform/core/Engine.h"

#include <vector>

namespace game {

class BallControllerInfinite;
class BallPhysicsInfinite;

class SnakeFollower : public platform::Behaviour<SnakeFollower> {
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
    void LateUpdate() override;

    // After a merge of the player, whose new row is already set: a part of the number it had before.
    void AddBodyPart();
    // After a drop of the player: the newest part goes.
    void DeAttachBodyPart();

private:
    float dis = 0;
    platform::Ref<platform::Transform> curBodyPart;
    platform::Ref<platform::Transform> PrevBodyPart;
};

} // namespace game
