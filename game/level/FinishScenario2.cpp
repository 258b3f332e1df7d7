// The tile finale's start, from the call of MovePath: the ball rolls over the tiles in 4.5 s (a ball of
// 2 is thrown from the first tile at once instead); the tiles and the end box take it from there.
#include "game/level/FinishScenario2.h"

#include "game/audio/SoundManager.h"
#include "game/level/EndBox.h"
#include "game/level/TileScript.h"

namespace game {

using namespace platform;
using tween::Ease;

namespace {
constexpr float kFirstSpringSeconds = 0.2f;
constexpr float kRollSeconds = 4.5f;
} // namespace

void FinishScenario2::OnEnable() {
    if (PlayonAwake) GetPath();
}

void FinishScenario2::GetPath() {
    CurrentPath = WorldPositions(PathPoints);
}

void FinishScenario2::MovePath() {
    outcome_.Started("tiles", BallCurrentNo);
    CV->follow = Ball;
    CV->lookAt = Ball;
    Ball->gameObject().SetActive(true);
    if (BallCurrentNo == 2) {
        // With no tile to throw it, the ball stays where it is.
        if (CurrentBallIndex >= int(TilesScript.size()))
            FinishWithoutThrow();
        else
            TilesScript.at(CurrentBallIndex)->StartMovePathIfBall2();
    } else {
        RollOverTiles();
    }
    EndBoxScript->CurrentBallIndex = CurrentBallIndex;
}

void FinishScenario2::RollOverTiles() {
    SoundManager::instance->PlayFinishCutScene2BallHitNormalSound();
    tween::Scale(*TilesScript.at(0)->Spring, tween::Axis::Y, 1, kFirstSpringSeconds).SetEase(Ease::OutFlash);
    // The tile of the ball's number ends the roll early; a roll that reaches its end found none.
    tween::MovePath(*Ball, CurrentPath, kRollSeconds, kFinalePath)
        .SetEase(Ease::Linear)
        .OnComplete([self = Ref<FinishScenario2>(this)] {
            if (!self->outcome_.stoppedAt()) self->FinishWithoutThrow();
        });
    TilesScript.at(CurrentBallIndex)->SetFinalSpringScale(BallCurrentNo);
}

void FinishScenario2::FinishWithoutThrow() {
    Invoke("GameFinish", kGameFinishDelay, [this] { outcome_.OpenCompleteScreen(); });
}

} // namespace game
