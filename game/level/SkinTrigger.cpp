#include "game/level/SkinTrigger.h"

#include "game/frontend/SoundManager.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "game/level/PickupOffer.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace platform;

namespace {

// The controllers of both modes offer the same skins and effect, and a manager holding the run's skin.
template <class Controller> void Dress(Controller& controller, int skin) {
    auto& manager = *controller.Manager;
    controller.BallSkin.at(manager.BallSkin_No)->SetActive(false);
    controller.BallSkin.at(skin)->SetActive(true);
    manager.BallSkin_No = skin;
    controller.BallSkinChangeParticle->SetActive(true);
}

} // namespace

// Skin 0 is the one every ball starts with, so it is never offered.
void SkinTrigger::Start() {
    RandomSkinNo = Random::Range(1, int(Skins.size()));
    Skins.at(RandomSkinNo)->SetActive(true);
}

void SkinTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // A reward that comes after the scene has gone has no pickup left to grant.
    pickup::Offer(*this, other, _BallController, _BallControllerInfinity, [self = Ref<SkinTrigger>(this)] {
        if (self) self->VidoeCallBackSkin();
    });
}

void SkinTrigger::VidoeCallBackSkin() {
    SoundManager::instance->PlaySkinPickSound();
    if (pickup::EndlessMode())
        Dress(*_BallControllerInfinity, RandomSkinNo);
    else
        Dress(*_BallController, RandomSkinNo);
    pickup::LogReward(kEndlessRewardEvent, kLevelRewardEvent);
    gameObject().SetActive(false);
}

} // namespace game
