/*
 * Compares the wall's number with the finale's when a tagged ball enters, and either breaks the
 * wall or ends the flight. Breaking swaps the panes and adds sound, a camera knock and optional
 * vibration. Stopping works on the shared finale object: it records this wall, ends Ball2's flight
 * and puts the end ball in its place, then leaves the rest to two timers.
 */
#include "game/level/GlassScript.h"

#include "game/audio/SoundManager.h"
#include "game/common/CameraBumps.h"
#include "game/data/DataManager.h"
#include "game/level/FinishScenario.h"
#include "game/level/GameManager.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace platform;

namespace {
constexpr double kFinishParticleDelay = 0.3;
} // namespace

void GlassScript::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Ball")) return;
    if (BallCurrentNo != FinishScenarioScript->BallCurrentNo)
        BreakThrough();
    else
        StopBall(other.gameObject());
}

void GlassScript::BreakThrough() {
    if (DataManager::Instance->VibrateGetSet() == 1) Engine::Current().device().Vibrate();
    SoundManager::instance->PlayNormalGlassBreakSound();
    CameraBumps::Knock(CameraBumps::Kind::Wall);
    Glass->SetActive(false);
    GlassBroken->SetActive(true);
}

void GlassScript::StopBall(GameObject& ball) {
    FinishScenario& finale = *FinishScenarioScript;
    // Must come before EndFlight, which calls Ball2FlightDone: with stoppedAt still empty, that
    // would schedule a second opening of the completion screen.
    finale.outcome().BallStoppedAt(gameObject());
    ball.tag = "Untagged";
    finale.CV->follow = finale.Ball2;
    finale.CV->lookAt = finale.Ball2;
    SoundManager::instance->PlayBallDownEndHitSound();
    finale.endParticle.at(finale.CurrentBallIndex)->SetActive(true);
    Invoke("FinishParticle", kFinishParticleDelay, [this] { FinishParticle(); });
    transform().GetChild(0).gameObject().AddComponent<BoxCollider>();
    SpinnerOf(*finale.Ball2).SetEnabled(false);
    finale.EndFlight();
    finale.EndBall->transform().SetPosition(finale.Ball2->position());
    finale.Ball2->gameObject().SetActive(false);
    finale.EndBall->SetActive(true);
    Invoke("GameFinish", kGameFinishDelay, [this] { GameFinish(); });
}

void GlassScript::FinishParticle() {
    SoundManager::instance->PlayBallDownEndSound();
    GameManager::Instance->FinishParticle->SetActive(true);
}

void GlassScript::GameFinish() {
    FinishScenario& finale = *FinishScenarioScript;
    finale.outcome().OpenCompleteScreen();
    // Switches off the effect StopBall switched on. Both look it up by the finale's
    // CurrentBallIndex, so that must not change in between.
    finale.endParticle.at(finale.CurrentBallIndex)->SetActive(false);
}

} // namespace game
