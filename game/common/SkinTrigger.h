#pragma once
// The skin pickup, in both modes. On its first frame it shows one skin other than the first, at random;
// touched by the player ball it asks for a rewarded video, and the reward dresses the ball in that skin
// for the rest of the run (the stored selection stays as it is).
#include "platform/core/Engine.h"

#include <vector>

namespace game {

class BallControllerBase;

class SkinTrigger : public platform::Behaviour<SkinTrigger> {
public:
    std::vector<platform::Ref<platform::GameObject>> Skins; // previews: index i shows ball skin i
    int RandomSkinNo = 0;                                   // the skin offered

    static constexpr const char* kEndlessRewardEvent = "M_Infinity_Pick_BallSkin_Ramp_Rwrd_Ad";
    static constexpr const char* kLevelRewardEvent = "M_2048_BallSkin_Ramp_Rwrd_Ad_LvlNum_"; // + level

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void VidoeCallBackSkin();

private:
    platform::Ref<BallControllerBase> _BallController;
};

} // namespace game
