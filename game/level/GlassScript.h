#pragma once
// One glass wall of the glass wall finale. A ball tagged "Ball" entering the wall's trigger volume
// shatters it unless the wall holds the finale's number; the wall that holds it stops the flight: the
// ball is retagged so no later wall reacts, the pane (first child) becomes solid, the end ball drops from
// where the flying ball was, and the completion screen opens 3 s later.
#include "platform/core/Engine.h"

#include <cstdint>

namespace game {

class FinishScenario;

class GlassScript : public platform::Behaviour<GlassScript> {
public:
    platform::Ref<FinishScenario> FinishScenarioScript;
    platform::Ref<platform::GameObject> Glass;       // intact pane
    platform::Ref<platform::GameObject> GlassBroken; // shattered pane
    std::int32_t BallCurrentNo = 0;                  // the ball number this wall holds
    std::int32_t GlassNum = 0;                       // set in the scene; nothing reads it

    void OnTriggerEnter(platform::Collider& other) override;

private:
    void BreakThrough();
    void StopBall(platform::GameObject& ball);
    void FinishParticle();
    void GameFinish();
};

} // namespace game
