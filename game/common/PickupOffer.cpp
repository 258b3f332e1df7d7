/*
 * Covers both ends of a rewarded pickup: the offer closes the pickup and passes the caller's
 * callback on with the video request, and the callback later logs the reward under the mode
 * playing at that moment.
 */
#include "game/common/PickupOffer.h"

#include "game/common/BallControllerBase.h"
#include "game/common/RunMode.h"
#include "game/data/DataManager.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/NumberText.h"
#include "game/services/RemoteValues.h"
#include "platform/core/RequireComponent.h"
#include "platform/physics/Collider.h"

namespace game::pickup {

using namespace platform;

void Offer(Component& pickup, Collider& toucher, Ref<BallControllerBase>& player,
           std::function<void()> reward) {
    RequireComponent<BoxCollider>(pickup.gameObject()).SetEnabled(false);
    // Fills the caller's own field before the video is requested, since the reward callback reads
    // it.
    player = toucher.GetComponentInParent<BallControllerBase>();
    RemoteValues::Instance->Show_Rewarded_Video(std::move(reward));
}

void LogReward(const std::string& endlessName, const std::string& levelPrefix) {
    if (EndlessMode()) {
        RemoteValues::Instance->LogRewardedForGamePlayInfinityEvent(endlessName);
        EventAnalyticsHandler::Instance->LogCustomAnalyticsEvent(endlessName);
        return;
    }
    const int level = DataManager::Instance->currentLevelNo;
    RemoteValues::Instance->LogRewardedForGamePlayEvent(levelPrefix, level);
    // The facade takes prefix and level apart, this service one joined name.
    EventAnalyticsHandler::Instance->LogCustomAnalyticsEvent(levelPrefix + NumberText(level));
}

} // namespace game::pickup
