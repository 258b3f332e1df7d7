#include "game/level/PickupOffer.h"

#include "game/services/EventAnalyticsHandler.h"
#include "game/services/NumberText.h"
#include "game/services/RemoteValues.h"
#include "platform/physics/Collider.h"

namespace game::pickup {

using namespace platform;

void CloseOffer(Component& pickup) {
    auto* collider = pickup.GetComponent<BoxCollider>();
    if (!collider)
        throw MissingReference("no BoxCollider on the pickup \"" + pickup.gameObject().name + "\"");
    collider->SetEnabled(false);
}

void LogReward(const std::string& endlessName, const std::string& levelPrefix) {
    if (EndlessMode()) {
        RemoteValues::Instance->LogRewardedForGamePlayInfinityEvent(endlessName);
        EventAnalyticsHandler::Instance->LogCustomAnalyticsEvent(endlessName);
        return;
    }
    const int level = DataManager::Instance->currentLevelNo;
    RemoteValues::Instance->LogRewardedForGamePlayEvent(levelPrefix, level);
    EventAnalyticsHandler::Instance->LogCustomAnalyticsEvent(levelPrefix + NumberText(level));
}

} // namespace game::pickup
