#pragma once
// The glass wall finale of a level: a copy of the player ball flies onto a swing, a second ball flies
// through a row of glass walls and stops at the wall of its own number. The player ball's finish
// hand-off dresses the finale balls and then starts the sequence with MovePath. When no wall holds the
// ball's number, the completion screen opens 3 s after Ball2's flight has ended instead of leaving the
// player on the finale.
#include "game/level/FinaleSteps.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <cstdint>
#include <vector>

namespace game {

class FinishScenario : public platform::Behaviour<FinishScenario> {
public:
    platform::Ref<platform::Transform> Ball; // dressed as the player ball at the hand-off
    std::vector<platform::Ref<platform::GameObject>> Ball1_Skins;
    platform::Ref<platform::Transform> Ball2; // child 0: body and spin; child 1: the camera's look-at point
    std::vector<platform::Ref<platform::GameObject>> Ball2_Skins;
    std::vector<platform::Ref<platform::GameObject>> endParticle; // one per ball index
    platform::Ref<platform::Transform> Swing;
    platform::Ref<platform::Transform> Spring;
    bool PlayonAwake = false;
    std::vector<platform::Ref<platform::Transform>> PathPoints;
    std::vector<platform::Ref<platform::Transform>> PathPoints1;
    std::vector<platform::Vec3> CurrentPath;
    std::vector<platform::Vec3> CurrentPath1;
    std::int32_t BallCurrentNo = 0;
    std::int32_t CurrentBallIndex = 1;
    platform::Ref<platform::GameObject> EndBall;
    std::vector<platform::Ref<platform::GameObject>> EndBallScreen;
    platform::Ref<platform::VirtualCamera> CV;

    // Slots 0 and 1 of the renderer take the colour and number materials of ball table row _BallIndex.
    void ChangeMaterial(platform::MeshRenderer& BallRender, int _BallIndex);
    // CurrentPath := the world positions of PathPoints as they are now.
    void GetPath();
    // Starts the finale; called once per level by the player ball's hand-off.
    void MovePath();
    // Bounces the spring up and down for ever; for the scene to bind, no operation calls it.
    void SpringScaleAuto();

    void OnEnable() override;

    // The wall that stopped Ball2 and when the completion screen opened; the walls report to it.
    FinaleOutcome& outcome() { return outcome_; }
    const FinaleOutcome& outcome() const { return outcome_; }

    // Ends Ball2's flight where it is, as the final wall does: carried on, the switched-off ball would
    // take the camera following it through the walls beyond, away from the end ball.
    void EndFlight();

private:
    void StartSwing();
    void GetPath2();
    void MovePath2();
    void MovePath2Start();
    void Ball2FlightDone();

    FinaleOutcome outcome_;
};

} // namespace game
