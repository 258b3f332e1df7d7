/*
 * Reports analytics events, the collection setting and dependency checks through one telemetry
 * channel. Checks wait in a queue until CompletePendingChecks takes them all and runs them through
 * RunOnWorkerThread. One mutex guards the queue, the status and the collection flag, and it is
 * released before anything is emitted or a continuation is called.
 */
#include "platform/services/EventAnalytics.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/WorkerThread.h"

namespace platform::services {

std::string DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // A value without a name is given as its decimal number.
    return std::to_string(static_cast<std::int32_t>(status));
}

EventAnalytics::EventAnalytics(TelemetrySink& sink, TimeSource clock, DependencyStatus dependencyStatus)
    : channel_(TelemetryService::EventAnalytics, sink, std::move(clock)), status_(dependencyStatus) {}

EventAnalytics::~EventAnalytics() = default;

void EventAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(continuation));
}

std::size_t EventAnalytics::PendingChecks() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void EventAnalytics::CompletePendingChecks() {
    std::vector<std::function<void(DependencyStatus)>> checks;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once means that a check requested by a running continuation
        // waits for the next call instead of extending this one.
        checks.swap(pending_);
    }
    if (checks.empty()) return;
    // The work refers to the local list, so it relies on RunOnWorkerThread having finished it by
    // the time it returns.
    RunOnWorkerThread([this, &checks] {
        for (auto& continuation : checks) {
            // Read afresh for each check: if a continuation changes the status, the next one is
            // told the new value. The lock ends before the call, so a continuation may use this
            // object without deadlock.
            DependencyStatus status;
            {
                std::lock_guard lock(mutex_);
                status = status_;
            }
            // Emitted before the continuation runs, so the check is recorded even if that throws
            // or is empty.
            channel_.Emit(TelemetryKind::DependencyCheck, {},
                          {{"status", DependencyStatusName(status)},
                           {"code", std::int64_t{static_cast<std::int32_t>(status)}}});
            // Caught per continuation, so one that fails is logged and the others still run.
            try {
                if (continuation) continuation(status);
            } catch (const std::exception& error) {
                Log::Error(std::string("event analytics: the dependency check continuation failed: ") +
                           error.what());
            } catch (...) {
                Log::Error("event analytics: the dependency check continuation failed: unknown exception");
            }
        }
    });
}

void EventAnalytics::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void EventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    {
        std::lock_guard lock(mutex_);
        collectionEnabled_ = enabled;
    }
    channel_.Emit(TelemetryKind::Collection, {}, {{"enabled", enabled}});
}

bool EventAnalytics::IsCollectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collectionEnabled_;
}

void EventAnalytics::LogEvent(std::string_view name) {
    channel_.Emit(TelemetryKind::Event, std::string(name));
}

void EventAnalytics::LogEvent(std::string_view name, std::string_view parameterName, double value) {
    channel_.Emit(TelemetryKind::Event, std::string(name), {{std::string(parameterName), value}});
}

// Each parameter becomes one field, in the order given and with repeated names kept. The visit
// unwraps the variant, so a field is built from the value in its own type.
void EventAnalytics::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    std::vector<TelemetryField> fields;
    fields.reserve(parameters.size());
    for (const EventParameter& p : parameters)
        std::visit([&](const auto& value) { fields.push_back({p.name, value}); }, p.value);
    channel_.Emit(TelemetryKind::Event, std::string(name), std::move(fields));
}

} // namespace platform::services
