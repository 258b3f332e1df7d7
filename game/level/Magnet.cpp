#include "game/level/Magnet.h"

#include "game/frontend/SoundManager.h"
#include "game/frontend/UIManager.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/level/BallController.h"
#include "game/level/PickupOffer.h"
#include "platform/physics/Collider.h"
#include "platform/tween/UiTweens.h"

namespace game {

using namespace platform;

namespace {

// The controllers of both modes offer the same magnet fields and countdown.
template <class Controller> void SwitchMagnetOn(Controller& controller) {
    controller.Magnet_Trigger->SetActive(true);
    controller.MagnetParticle->SetActive(true);
    pickup::LogReward(Magnet::kEndlessRewardEvent, Magnet::kLevelRewardEvent);
    UIManager& ui = *UIManager::Instance;
    ui.magnetBar->SetActive(true);
    tween::Fill(*ui.magnetFiller, 1, Magnet::kFillSeconds).OnComplete([ball = Ref<Controller>(&controller)] {
        ball->FillerUsage();
    });
}

} // namespace

void Magnet::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // A reward that comes after the scene has gone has no pickup left to grant.
    pickup::Offer(*this, other, _BallController, _BallControllerInfinite, [self = Ref<Magnet>(this)] {
        if (self) self->VideoCallBackMagnet();
    });
}

void Magnet::VideoCallBackMagnet() {
    SoundManager::instance->PlayMagnitPickSound();
    if (pickup::EndlessMode())
        SwitchMagnetOn(*_BallControllerInfinite);
    else
        SwitchMagnetOn(*_BallController);
    gameObject().SetActive(false);
}

} // namespace game
