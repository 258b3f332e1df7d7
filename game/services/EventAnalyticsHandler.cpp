/*
 * Passes game events to the event analytics service and prepares that service at start-up. Start
 * launches an asynchronous dependency check; on success its continuation stores the service's
 * default app and enables collection. The stored app is guarded by a mutex, while the logging
 * methods go straight to the service and do not wait for the check.
 */
#include "game/services/EventAnalyticsHandler.h"

#include "platform/services/ServicesSystem.h"

namespace game {

using platform::services::DependencyStatus;
using platform::services::EventAnalytics;
using platform::services::EventParameter;
using platform::services::EventParameterValue;

namespace {
EventAnalytics& Service() {
    return platform::services::ServicesSystem::Get().eventAnalytics();
}
} // namespace

// Written by hand because a mutex cannot be copied: the new handler gets its own, and the source's
// is held while its app is read.
EventAnalyticsHandler::EventAnalyticsHandler(const EventAnalyticsHandler& other) : Behaviour(other) {
    std::lock_guard lock(other.appMutex_);
    app = other.app;
}

void EventAnalyticsHandler::Awake() {
    // The first handler to wake becomes the shared instance; a later one does not displace it.
    if (!Instance) Instance = this;
}

void EventAnalyticsHandler::Start() {
    ConfigAnalytics();
}

void EventAnalyticsHandler::ConfigAnalytics() {
    // The service outlives this handler, so the continuation holds the service and a reference that
    // reads as empty once the handler is gone.
    EventAnalytics& service = Service();
    service.CheckAndFixDependenciesAsync(
        [&service, self = platform::Ref<EventAnalyticsHandler>(this)](DependencyStatus status) {
            const std::string statusName = platform::services::DependencyStatusName(status);
            // On failure the app stays unset and collection is not enabled from here; no retry
            // follows.
            if (status != DependencyStatus::Available) {
                platform::Log::Error("Could not resolve all event analytics dependencies: " + statusName);
                return;
            }
            // Only storing the app needs the handler. If it has gone, collection is still enabled
            // below.
            if (EventAnalyticsHandler* handler = self.get()) {
                std::lock_guard lock(handler->appMutex_);
                handler->app = service.DefaultApp();
            }
            InitializeAnalytics(service);
            platform::Log::Message("Event analytics is configured properly: " + statusName);
        });
}

void EventAnalyticsHandler::InitializeAnalytics(EventAnalytics& service) {
    service.SetAnalyticsCollectionEnabled(true);
}

std::optional<platform::services::AnalyticsApp> EventAnalyticsHandler::application() const {
    // Returns a copy made under the lock; it is empty until the dependency check has succeeded.
    std::lock_guard lock(appMutex_);
    return app;
}

void EventAnalyticsHandler::LogCustomAnalyticsEvent(const std::string& EventName) {
    Service().LogEvent(EventName);
}

void EventAnalyticsHandler::LogAnalyticsEvent() {
    Service().LogEvent(EventAnalytics::kEventLogin);
}

void EventAnalyticsHandler::LogAnalyticsEvent(float) {
    Service().LogEvent("progress", "percent", 0.4);
}

void EventAnalyticsHandler::LogTitleEvent(const std::string& title, const EventParameterValue* character) {
    std::vector<EventParameter> parameters{{EventAnalytics::kParameterLevel, title}};
    // A null `character` leaves the parameter out altogether, so a title alone sends one parameter
    // and a title with 3 sends two.
    if (character) parameters.push_back({EventAnalytics::kParameterCharacter, *character});
    Service().LogEvent(kTitleEventName, parameters);
}

void EventAnalyticsHandler::LogAnalyticsEvent(const std::string& title) {
    LogTitleEvent(title, nullptr);
}
void EventAnalyticsHandler::LogAnalyticsEvent(const std::string& title, int value) {
    // Widened explicitly, so the value is held as a 64-bit integer.
    const EventParameterValue character = std::int64_t{value};
    LogTitleEvent(title, &character);
}
void EventAnalyticsHandler::LogAnalyticsEvent(const std::string& title, float value) {
    const EventParameterValue character = platform::services::WidenFloat(value);
    LogTitleEvent(title, &character);
}
void EventAnalyticsHandler::LogAnalyticsEvent(const std::string& title, const std::string& value) {
    const EventParameterValue character = value;
    LogTitleEvent(title, &character);
}

} // namespace game
