#pragma once
// What the magnet and skin pickups share: they serve both modes, closing their offer when the player
// ball touches them, asking for a rewarded video, and on the reward acting on the player's controller
// and logging the reward in the telemetry of the mode that is playing.
#include "platform/core/Engine.h"

#include <functional>
#include <string>

namespace game {

class BallControllerBase;

namespace pickup {

// The player ball has touched the pickup: its box collider goes off (it is touched once), the toucher's
// controller goes into `player`, and a rewarded video is asked for whose reward runs `reward`.
void Offer(platform::Component& pickup, platform::Collider& toucher,
           platform::Ref<BallControllerBase>& player, std::function<void()> reward);

// The reward's telemetry: in endless mode `endlessName` as it is, in level mode `levelPrefix` followed
// by the level number; each to the facade and to the event analytics service.
void LogReward(const std::string& endlessName, const std::string& levelPrefix);

} // namespace pickup
} // namespace game
