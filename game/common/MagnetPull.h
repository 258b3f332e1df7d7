#pragma once
// The magnet volume of both modes, on the player ball's Magnet_Trigger child and active while a magnet
// runs. It pulls a loose ball that the player would merge with onto the player ball, one at a time: the
// ball flies in 0.5 s to where the player was when the pull began, and merges on contact as any ball does.
// A pulled ball destroyed before it arrives (a dropped ball's lifetime ends) never completes its pull;
// the magnet then takes the next ball instead of waiting for good.
//
// The volume must be a kinematic body of its own. A trigger on the player's own body would have its
// overlaps reported to the player's handlers too, so spikes and the finish volume within its radius
// would act on the player from afar; a body of its own keeps them to this component.
#include "game/common/NumberedBall.h"
#include "platform/core/Engine.h"

#include <cstdint>

namespace platform {
class Rigidbody;
}

namespace game {

class MagnetPull : public platform::Component {
public:
    platform::Ref<NumberedBall> TempBall; // the latest matching ball seen in the volume
    std::int32_t Counter = 0;             // 0 while idle; counts stay events while a pull runs

    static constexpr float kPullSeconds = 0.5f;

    // The numbered ball of the player it pulls to.
    virtual NumberedBall& Player() const = 0;

    void OnTriggerStay(platform::Collider& other) override;

private:
    void PullDone();

    platform::Ref<platform::Rigidbody> pulled_; // the body of the current pull
};

} // namespace game
