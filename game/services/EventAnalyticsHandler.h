#pragma once
// The way into the event analytics service: runs its dependency check on the first frame, switches
// collection on when the check passes, and logs the game's named events. Events are handed to the
// service whether or not collection is on.
//
// The check's continuation runs on the service's worker thread; it touches only the service, `app` and
// the log, and `app` is guarded for that.
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/EventAnalytics.h"

namespace game {

class EventAnalyticsHandler : public platform::Behaviour<EventAnalyticsHandler> {
public:
    static inline platform::Ref<EventAnalyticsHandler> Instance;

    // Not one of the service's predefined events: the title forms of LogAnalyticsEvent carry their
    // parameters under this name.
    static constexpr const char* kTitleEventName = "level_title";

    EventAnalyticsHandler() = default;
    EventAnalyticsHandler(const EventAnalyticsHandler& other);

    void Awake() override;
    void Start() override;

    void LogCustomAnalyticsEvent(const std::string& EventName);
    // The service's predefined login event.
    void LogAnalyticsEvent();
    // "progress" with "percent" 0.4; the argument is not used.
    void LogAnalyticsEvent(float num);
    // kTitleEventName with the level parameter set to the title, and the character parameter set to the
    // value in the two-argument forms.
    void LogAnalyticsEvent(const std::string& title);
    void LogAnalyticsEvent(const std::string& title, int value);
    void LogAnalyticsEvent(const std::string& title, float value);
    void LogAnalyticsEvent(const std::string& title, const std::string& value);

    // The default application handle, once the dependency check has passed.
    std::optional<platform::services::AnalyticsApp> application() const;

private:
    void ConfigAnalytics();
    // Switches collection on; it uses no state of the handler, so it also runs after the handler is gone.
    static void InitializeAnalytics(platform::services::EventAnalytics& service);
    void LogTitleEvent(const std::string& title, const platform::services::EventParameterValue* character);

    mutable std::mutex appMutex_;
    std::optional<platform::services::AnalyticsApp> app;
};

} // namespace game
