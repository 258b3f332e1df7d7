#pragma once
// What the magnet and skin pickups share: they serve both modes, closing their offer when the player
// ball touches them, asking for a rewarded video, and on the reward acting on the controller of the
// mode that DataManager.ModeNum names and logging the reward.
#include "game/data/DataManager.h"
#include "platform/core/Engine.h"

#include <string>

namespace game {

class BallController;
class BallControllerInfinite;

namespace pickup {

inline bool EndlessMode() {
    return DataManager::Instance->ModeNum == 1;
}

// Switches the pickup's box collider off: it is touched once.
void CloseOffer(platform::Component& pickup);

// The reward's telemetry: in endless mode `endlessName` as it is, in level mode `levelPrefix` followed
// by the level number; each to the facade and to the event analytics service.
void LogReward(const std::string& endlessName, const std::string& levelPrefix);

} // namespace pickup
} // namespace game
