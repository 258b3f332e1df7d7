#pragma once
// The tile and box finale of a level: a copy of the player ball rolls over numbered tiles, is thrown
// into the end box from the tile of its own number, and the end box shows the balls up to that number.
// The player ball's finish hand-off dresses the finale ball and then starts the sequence with MovePath.
// When no tile holds the ball's number, the completion screen opens 3 s after the roll has ended instead
// of leaving the player on the finale.
#include "game/level/FinaleSteps.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <cstdint>
#include <vector>

namespace game {

class TileScript;
class EndBox;

class FinishScenario2 : public platform::Behaviour<FinishScenario2> {
public:
    platform::Ref<platform::Transform> Ball; // child 0: body and spin
    std::vector<platform::Ref<platform::GameObject>> Ball1_Skins;
    bool PlayonAwake = false;
    std::vector<platform::Ref<platform::Transform>> PathPoints;
    std::vector<platform::Vec3> CurrentPath;
    std::vector<platform::Ref<TileScript>> TilesScript; // entry i holds the number of ball index i
    platform::Ref<EndBox> EndBoxScript;
    std::int32_t BallCurrentNo = 0;
    std::int32_t CurrentBallIndex = 1;
    platform::Ref<platform::VirtualCamera> CV;
    platform::Ref<platform::GameObject> Cam;
    platform::Ref<platform::Transform> EndCamLerpPoints;

    // Slots 0 and 1 of the renderer take the colour and number materials of ball table row _BallIndex.
    void ChangeMaterial(platform::MeshRenderer& BallRender, int _BallIndex);
    // CurrentPath := the world positions of PathPoints as they are now.
    void GetPath();
    // Starts the finale; called once per level by the player ball's hand-off.
    void MovePath();

    void OnEnable() override;

    // The tile that threw the ball and when the completion screen opened; tiles and end box report to it.
    FinaleOutcome& outcome() { return outcome_; }
    const FinaleOutcome& outcome() const { return outcome_; }

private:
    void RollOverTiles();
    void FinishWithoutThrow();

    FinaleOutcome outcome_;
};

} // namespace game
