#pragma once
// The volume beyond the track's edge, in both modes: the player ball entering it fails the run, with
// the failure telemetry and, on some failures, an interstitial; then the scene reloads. In level mode
// only every second failure (spikes included) is logged and offers an advert; in endless mode every one.
#include "platform/core/Engine.h"

namespace game {

class FailTrigger : public platform::Behaviour<FailTrigger> {
public:
    void OnTriggerEnter(platform::Collider& other) override;

    static constexpr const char* kEndlessAdvertName = "Infinity_Mode_Fail_SpikeHit_Interstitial_Ad";

private:
    void EndlessFailure();
};

} // namespace game
