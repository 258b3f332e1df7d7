#pragma once
// The magnet pickup, in both modes. Touched by the player ball it asks for a rewarded video; the reward
// switches the ball's magnet volume and effect on and fills the HUD's magnet bar in 0.25 s, after which
// the controller's 5 s countdown runs it down and switches the magnet off. Without a reward it stays
// where it is, inert.
#include "platform/core/Engine.h"

namespace game {

class BallControllerBase;

class Magnet : public platform::Behaviour<Magnet> {
public:
    static constexpr const char* kEndlessRewardEvent = "M_Infinity_Magnit_Ramp_Rwrd_Ad";
    static constexpr const char* kLevelRewardEvent = "M_2048_Magnet_Ramp_Rwrd_LvlNum_"; // + level number

    void OnTriggerEnter(platform::Collider& other) override;
    void VideoCallBackMagnet();

private:
    platform::Ref<BallControllerBase> _BallController;
};

} // namespace game
