/*
 * Runs the landing in a single pass of OnTriggerEnter and leaves GameFinish to a timer. The finale
 * object supplies the cameras, the flight's end points and the outcome that opens the screen.
 * CurrentBallIndex has to be set before the ball lands, because it decides how much of Balls is
 * shown.
 */
#include "game/level/EndBox.h"

#include "game/audio/SoundManager.h"
#include "game/level/CamLerpWithTween.h"
#include "game/level/FinishScenario2.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/RequireComponent.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace platform;

void EndBox::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Ball")) return;
    FinishScenario2& finale = *FinishScenario2Script;
    other.gameObject().SetActive(false);
    finale.CV->gameObject().SetActive(false);
    // The end shot: the main camera leaves the virtual cameras and flies the end points.
    RequireComponent<CameraBrain>(*finale.Cam).SetEnabled(false);
    auto& flight = RequireComponent<CamLerpWithTween>(*finale.Cam);
    flight.Parent = finale.EndCamLerpPoints;
    flight.SetEnabled(true);
    EndBoxParticle->SetActive(true);
    SoundManager::instance->PlayBallDownEndSound();
    // The bound is inclusive: index 2 switches on entries 0, 1 and 2. A shorter list makes at()
    // throw.
    for (int i = 0; i <= CurrentBallIndex; ++i)
        Balls.at(i)->SetActive(true);
    for (const Ref<GameObject>& ball : Balls2)
        ball->SetActive(true);
    Invoke("GameFinish", kGameFinishDelay, [this] { GameFinish(); });
}

void EndBox::GameFinish() {
    FinishScenario2Script->outcome().OpenCompleteScreen();
}

} // namespace game
