#include "game/common/SkinTrigger.h"

#include "game/audio/SoundManager.h"
#include "game/common/BallControllerBase.h"
#include "game/common/PickupOffer.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace platform;

// Skin 0 is the one every ball starts with, so it is never offered.
void SkinTrigger::Start() {
    RandomSkinNo = Random::Range(1, int(Skins.size()));
    Skins.at(RandomSkinNo)->SetActive(true);
}

void SkinTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // A reward that comes after the scene has gone has no pickup left to grant.
    pickup::Offer(*this, other, _BallController, [self = Ref<SkinTrigger>(this)] {
        if (self) self->VidoeCallBackSkin();
    });
}

void SkinTrigger::VidoeCallBackSkin() {
    SoundManager::instance->PlaySkinPickSound();
    _BallController->Dress(RandomSkinNo);
    pickup::LogReward(kEndlessRewardEvent, kLevelRewardEvent);
    gameObject().SetActive(false);
}

} // namespace game
