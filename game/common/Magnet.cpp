#include "game/common/Magnet.h"

#include "game/audio/SoundManager.h"
#include "game/common/BallControllerBase.h"
#include "game/common/PickupOffer.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace platform;

void Magnet::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // A reward that comes after the scene has gone has no pickup left to grant.
    pickup::Offer(*this, other, _BallController, [self = Ref<Magnet>(this)] {
        if (self) self->VideoCallBackMagnet();
    });
}

void Magnet::VideoCallBackMagnet() {
    SoundManager::instance->PlayMagnitPickSound();
    _BallController->SwitchMagnetOn();
    pickup::LogReward(kEndlessRewardEvent, kLevelRewardEvent);
    _BallController->FillMagnetBar();
    gameObject().SetActive(false);
}

} // namespace game
