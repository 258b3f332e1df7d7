#pragma once
// One numbered tile of the tile finale, standing on its spring. A ball tagged "Ball" entering the tile's
// trigger volume bounces the spring and rolls on, unless the tile holds the finale's number: then the
// roll stops there and the tile throws the ball along its own path into the end box, compressing its
// spring at once and snapping it up 0.8 s later as the ball takes off.
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <cstdint>
#include <vector>

namespace game {

class FinishScenario2;

class TileScript : public platform::Behaviour<TileScript> {
public:
    platform::Ref<FinishScenario2> FinishScenario2Script;
    platform::Ref<platform::Transform> Spring;                  // animated on its Y scale
    std::int32_t BallCurrentNo = 0;                             // the ball number this tile holds
    std::vector<platform::Ref<platform::Transform>> PathPoints; // the throw into the end box
    std::vector<platform::Vec3> CurrentPath;
    float PathMoveSpeed = 4; // seconds of the throw
    platform::Ref<platform::ParticleSystem> TriggerParticle;
    platform::Ref<platform::GameObject> FinalTileParticle;

    // CurrentPath := the world positions of PathPoints as they are now, then the throw.
    void GetPath();
    // The throw: spring down and up, the ball along CurrentPath into the end box.
    void MovePath();
    // The throw of a ball of 2, which has no roll: stops the ball's tweens and throws it from here.
    void StartMovePathIfBall2();
    // The target tile's spring stands at full scale before the ball arrives.
    void SetFinalSpringScale(int BallNum);

    void OnTriggerEnter(platform::Collider& other) override;
};

} // namespace game
