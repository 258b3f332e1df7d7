#pragma once
// The event analytics service: an asynchronous dependency check, a collection switch and named events
// with or without typed parameters. Thread-safe: the continuation of the dependency check runs on a
// worker thread and may call back into the service.
//
// The check is asynchronous but deterministic: its continuation runs when the frame loop calls
// CompletePendingChecks, on a worker thread, while the calling thread waits for it. So a run repeats
// exactly and the continuation still never runs on the main thread (except in the browser build, which
// has no threads: see platform/core/WorkerThread.h).
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/TelemetryChannel.h"

namespace platform::services {

enum class DependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
// "Available", "UnavailableDisabled", …; the number in decimal for a value without a name.
std::string DependencyStatusName(DependencyStatus status);

using EventParameterValue = std::variant<std::string, std::int64_t, double>;

struct EventParameter {
    std::string name;
    EventParameterValue value;
    bool operator==(const EventParameter&) const = default;
};

// The service's default application handle.
struct AnalyticsApp {
    std::string name;
    bool operator==(const AnalyticsApp&) const = default;
};

class EventAnalytics {
public:
    // The service's predefined names (plain C texts, so they make a std::string or a string_view alike).
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterCharacter = "character";

    EventAnalytics(TelemetrySink& sink, TimeSource clock = {},
                   DependencyStatus dependencyStatus = DependencyStatus::Available);
    // Checks that have not completed yet are dropped: their continuations never run.
    ~EventAnalytics();
    EventAnalytics(const EventAnalytics&) = delete;
    EventAnalytics& operator=(const EventAnalytics&) = delete;

    // Starts the check; `continuation` later receives the status (0 means available) on a worker thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // Runs the continuations of the checks started so far, in order, on one worker thread, and waits
    // for them. A continuation that throws is written to the log as an error line.
    void CompletePendingChecks();
    std::size_t PendingChecks() const;

    // What the next checks report (the backend's setting).
    void SetDependencyStatus(DependencyStatus status);

    AnalyticsApp DefaultApp() const { return {"default"}; }
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const;

    // Events are recorded whether or not collection is on; the Collection events in the same stream tell
    // which were collected.
    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameterName, double value);
    void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters);

private:
    TelemetryChannel channel_;
    mutable std::mutex mutex_;
    DependencyStatus status_;
    bool collectionEnabled_ = false;
    std::vector<std::function<void(DependencyStatus)>> pending_;
};

} // namespace platform::services
