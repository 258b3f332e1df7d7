/*
 * Ends or continues the finale's roll when the ball meets a tile. Both ways of ending it report
 * the outcome, stop the ball's tweens and spinner, and then go through GetPath to MovePath, which
 * schedules the spring and the ball against one shared delay. The ball and the target number are
 * read from the finale script.
 */
#include "game/level/TileScript.h"

#include "game/audio/SoundManager.h"
#include "game/level/FinishScenario2.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace game {

using namespace platform;
using tween::Ease;

namespace {
constexpr float kBounceSeconds = 0.1f;
constexpr float kCompressedY = 0.5f, kCompressSeconds = 0.5f;
constexpr float kSnappedY = 2, kSnapSeconds = 0.1f;
constexpr float kTakeOffDelay = 0.8f; // the spring snaps up and the ball takes off together
} // namespace

void TileScript::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Ball")) return;
    FinishScenario2& finale = *FinishScenario2Script;
    if (BallCurrentNo == finale.BallCurrentNo) {
        finale.outcome().BallStoppedAt(gameObject());
        // The roll's tweens must end first, or they would go on moving the ball against the throw.
        tween::Kill(*finale.Ball);
        SpinnerOf(*finale.Ball).SetEnabled(false);
        TriggerParticle->Play();
        GetPath();
        SoundManager::instance->PlayFinishCutScene2BallHitOnBasketSound();
    } else {
        tween::Scale(*Spring, tween::Axis::Y, 1, kBounceSeconds).SetEase(Ease::OutFlash);
        TriggerParticle->Play();
        SoundManager::instance->PlayFinishCutScene2BallHitNormalSound();
    }
}

void TileScript::StartMovePathIfBall2() {
    FinishScenario2& finale = *FinishScenario2Script;
    finale.outcome().BallStoppedAt(gameObject());
    tween::Kill(*finale.Ball);
    SpinnerOf(*finale.Ball).SetEnabled(false);
    GetPath();
}

void TileScript::GetPath() {
    CurrentPath = WorldPositions(PathPoints);
    MovePath();
}

void TileScript::MovePath() {
    FinalTileParticle->SetActive(true);
    tween::Scale(*Spring, tween::Axis::Y, kCompressedY, kCompressSeconds).SetEase(Ease::Linear);
    // The compression ends at 0.5 s and the spring holds until 0.8 s, then reaches its full
    // stretch at 0.9 s.
    tween::Scale(*Spring, tween::Axis::Y, kSnappedY, kSnapSeconds)
        .SetDelay(kTakeOffDelay)
        .SetEase(Ease::OutFlash)
        .OnStart([] { SoundManager::instance->PlayFinishCutScene2BallHitLastSound(); });
    Transform& ball = *FinishScenario2Script->Ball;
    // The spinner comes back on when the delayed tween starts, not now, so the ball waits still on
    // the spring. With PathMoveSpeed 4 it arrives 4.8 s after this call.
    tween::MovePath(ball, CurrentPath, PathMoveSpeed, kFinalePath)
        .SetDelay(kTakeOffDelay)
        .SetEase(Ease::Linear)
        .OnStart([ball = Ref<Transform>(ball)] { SpinnerOf(*ball).SetEnabled(true); });
}

void TileScript::SetFinalSpringScale(int BallNum) {
    if (BallNum == BallCurrentNo) Spring->SetLocalScale(vec3::one);
}

} // namespace game
