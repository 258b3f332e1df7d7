/*
 * Forwards the start request and a fixed test event to the progression analytics service, keeping
 * no state itself.
 */
#include "game/services/AnalyticsStartup.h"

#include "platform/services/ServicesSystem.h"

namespace game {

void AnalyticsStartup::Start() {
    platform::services::ServicesSystem::Get().progressionAnalytics().Initialize();
}

void AnalyticsStartup::EventTest() {
    platform::services::ServicesSystem::Get().progressionAnalytics().DesignEvent(kTestEventName);
}

} // namespace game
