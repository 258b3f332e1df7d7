/*
 * Handles both ends of a pickup's rewarded offer: one function closes the pickup and requests the
 * video, the other reports the reward once it has been granted. Both choose their branch from the
 * current game mode.
 */
#include "game/level/PickupOffer.h"

#include "game/infinity/BallControllerInfinite.h"
#include "game/level/BallController.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/NumberText.h"
#include "game/services/RemoteValues.h"
#include "platform/physics/Collider.h"

namespace game::pickup {

using namespace platform;

// `level` and `endless` are the caller's own references. The one for the current mode is filled
// before the video is requested, so the reward can use it later; the other is left as it was.
void Offer(Component& pickup, Collider& toucher, Ref<BallController>& level,
           Ref<BallControllerInfinite>& endless, std::function<void()> reward) {
    auto* collider = pickup.GetComponent<BoxCollider>();
    if (!collider)
        throw MissingReference("no BoxCollider on the pickup \"" + pickup.gameObject().name + "\"");
    // Switched off before the request, so a second touch cannot ask for another video.
    collider->SetEnabled(false);
    if (EndlessMode())
        endless = toucher.GetComponentInParent<BallControllerInfinite>();
    else
        level = toucher.GetComponentInParent<BallController>();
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
    EventAnalyticsHandler::Instance->LogCustomAnalyticsEvent(levelPrefix + NumberText(level));
}

} // namespace game::pickup
