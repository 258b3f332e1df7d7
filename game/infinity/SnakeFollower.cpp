/*
 * Trails a chain of parts behind the player ball: each LateUpdate moves every part a fraction of
 * the way to the one ahead. Merges insert a part at index 1 and drops erase it there, and both
 * change minDistance and the controller's ballFwdSpeed, which FollowFactor reads on the next
 * frame. Entry 0 is the leader and is never moved here.
 */
#include "game/infinity/SnakeFollower.h"

#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/infinity/VectorSlerp.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace game {

using namespace platform;

void SnakeFollower::Awake() {
    transform().SetParent(nullptr, true);
}

void SnakeFollower::OnEnable() {
    Engine::Current().System<DrawnPoses>().AddPlacer(*this);
}

void SnakeFollower::OnDisable() {
    if (auto* drawn = Engine::Current().TrySystem<DrawnPoses>()) drawn->RemovePlacer(*this);
}

void SnakeFollower::PlaceDrawn(DrawnPoses& drawn) {
    drawn_.Place(*this, drawn);
}

float SnakeFollower::FollowFactor(float distance, float frameTime) const {
    // With ballFwdSpeed 5, speed 10, a 0.02 s frame and minDistance 0.25, a distance of 0.05 gives
    // 0.2, while 0.25 gives 1 and is capped to 0.5.
    return std::min(_ballController->ballFwdSpeed * speed * (frameTime * distance / minDistance), kMaxStep);
}

// Parts are handled front to back, so each follows a part that has already moved this frame.
void SnakeFollower::LateUpdate() {
    if (bodyParts.size() < 2) return;
    const float frameTime = Time::deltaTime();
    // Taken once from the leader, so the drop of 0.025 does not add up from part to part.
    const float height = bodyParts[0]->position().y - kBelowLeader;
    for (std::size_t i = 1; i < bodyParts.size(); ++i) {
        curBodyPart = bodyParts[i];
        PrevBodyPart = bodyParts[i - 1];
        Transform& cur = *curBodyPart;
        const Transform& prev = *PrevBodyPart;
        const Vec3 ahead = prev.position();
        dis = Distance(cur.position(), ahead);
        const float t = FollowFactor(dis, frameTime);
        if (t == 0) continue; // a part on the point ahead stays exactly as it is
        cur.SetPosition(SlerpVector(cur.position(), Vec3(ahead.x, height, ahead.z), t));
        cur.SetRotation(platform::Slerp(cur.rotation(), prev.rotation(), t));
    }
}

void SnakeFollower::AddBodyPart() {
    // With the player now at BallIndex 3, the part comes from row 2. At index 0 the cast wraps to
    // a huge value and at() throws.
    const InfiniteModeManager::BallsInfo& row =
        InfiniteModeManager::Instance->_BallsInfo.at(std::size_t(_ballPhysics->BallIndex - 1));
    const Transform& last = *bodyParts.back();
    GameObject& part = Instantiate(*row.SnakeBall, last.position(), last.rotation());
    // The last part supplies only the rotation; the new part starts at the ball, and is placed
    // there before it is parented with its world pose kept.
    part.transform().SetPosition(_ballController->transform().position());
    part.transform().SetParent(&transform(), true);
    bodyParts.insert(bodyParts.begin() + 1, Ref<Transform>(part.transform()));
    minDistance += kDistanceStep;
    _ballController->ballFwdSpeed += kSpeedStep;
}

void SnakeFollower::DeAttachBodyPart() {
    // With only the leader left, at(1) throws before the distance or speed is touched.
    Transform& newest = *bodyParts.at(1);
    bodyParts.erase(bodyParts.begin() + 1);
    Destroy(newest.gameObject());
    minDistance -= kDistanceStep;
    _ballController->ballFwdSpeed -= kSpeedStep;
}

} // namespace game
