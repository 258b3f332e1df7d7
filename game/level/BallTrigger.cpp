#include "game/level/BallTrigger.h"

#include "game/audio/SoundManager.h"
#include "platform/core/RequireComponent.h"
#include "game/common/CameraBumps.h"
#include "platform/core/Visuals.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace platform;

void BallTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (isGlass)
        CrackGlassPane(other);
    else
        ReleaseBalls();
}

// Each entry starts the sequence again: re-entering before the break schedules a second break and a
// second drag reset.
void BallTrigger::CrackGlassPane(Collider& player) {
    SoundManager::instance->PlayGlassCrackSound();
    CameraBumps::Knock(CameraBumps::Kind::Glass);
    RequireComponent<MeshRenderer>(*NormalGlass).SetEnabled(false);
    RequireComponent<BoxCollider>(*NormalGlass).SetEnabled(false);
    RequireComponent<MeshRenderer>(*CrackGlass).SetEnabled(true);
    ballrb = player.attachedRigidbody();
    Invoke("GlassBrake", kBreakSeconds, [this] { GlassBrake(); });
}

void BallTrigger::GlassBrake() {
    SoundManager::instance->PlayGlassBrakeSound();
    ballrb->drag = kBrakeDrag;
    BrokenGlass->SetActive(true);
    CrackGlass->SetActive(false);
    Invoke("DragReturn", kBrakeSeconds, [this] { DragReturn(); });
}

void BallTrigger::DragReturn() {
    ballrb->drag = 0;
}

// Releasing released balls changes nothing, so the gate may fire again.
void BallTrigger::ReleaseBalls() {
    for (const Ref<Rigidbody>& ball : Balls)
        ball->isKinematic = false;
}

} // namespace game
