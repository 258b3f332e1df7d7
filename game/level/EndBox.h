#pragma once
// The box at the end of the tile finale's throw. The ball tagged "Ball" landing in its trigger volume
// leaves the scene; the main camera leaves the virtual cameras and flies through the finale's end camera
// points; the box shows one ball per ball index up to the reached one, and the completion screen opens
// 3 s later.
#include "platform/core/Engine.h"

#include <cstdint>
#include <vector>

namespace game {

class FinishScenario2;

class EndBox : public platform::Behaviour<EndBox> {
public:
    platform::Ref<FinishScenario2> FinishScenario2Script;
    std::vector<platform::Ref<platform::GameObject>> Balls;  // one per ball index
    std::vector<platform::Ref<platform::GameObject>> Balls2; // all shown at the landing
    std::int32_t CurrentBallIndex = 1;                       // copied from the finale
    platform::Ref<platform::GameObject> EndBoxParticle;
    platform::Ref<platform::Transform> BallEndFlipPoint; // set in the scene; nothing reads it

    void OnTriggerEnter(platform::Collider& other) override;

private:
    void GameFinish();
};

} // namespace game
