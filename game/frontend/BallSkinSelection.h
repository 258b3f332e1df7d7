#pragma once
// The skin gallery: shows which skins are unlocked and which one is selected, selects an unlocked skin
// on a tap, and unlocks a locked one by a rewarded advert. Skin 0 is always unlocked; the others are
// locked again by every level completion and every launch unless "UnlockAllBall" is set.
//
// Each skin button has an image and at least six children: child 2 its frame, child 3 shown while the
// skin is locked, child 4 while it is unlocked and not selected, child 5 while it is selected.
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DataManager;
class GameManager;
class InfiniteModeManager;

class BallSkinSelection : public platform::Behaviour<BallSkinSelection> {
public:
    static constexpr const char* kRewardedEventName = "BallSkin_Buy_Rwrd_Ad_BallNum_";

    std::vector<platform::Ref<platform::GameObject>> Ball_Skin; // previews, one per skin
    std::vector<platform::Ref<platform::GameObject>> Balls;     // skin buttons, one per skin
    std::string FaderGreen, FaderBlue;                          // child 2: selected / not selected
    std::string ActiveBallScreen, NormalBallScreen;             // the button: selected / not selected
    platform::Ref<platform::ParticleSystem> ConfettiParticle;   // played on an unlock
    platform::Ref<GameManager> Manager;
    platform::Ref<InfiniteModeManager> infinitManger;

    void Awake() override;

    // Bound to skin button n with the argument n.
    void SelectBallFunc(std::int32_t _BallIndex);

private:
    void VideoAdCallBack();
    void SelectedBallStatus(std::int32_t _BallIndex);
    void RecetBallBtns(std::int32_t _ballIndex);
    bool Unlocked(std::int32_t ballIndex) const;

    platform::Ref<DataManager> _dataManager;
    std::int32_t CurrentBallIndex = 0; // the highlighted skin, or the one last tapped
    std::int32_t BallIndex = 0;        // the skin waiting for its rewarded advert
};

} // namespace game
