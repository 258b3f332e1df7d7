/*
 * Keeps events in one growing vector behind one mutex, which each method holds for its whole body.
 * Readers get copies, so a caller can walk a result while other threads record.
 */
#include "platform/services/TelemetryRecorder.h"

namespace platform::services {

void TelemetryRecorder::Record(const TelemetryEvent& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

std::vector<TelemetryEvent> TelemetryRecorder::Events() const {
    std::lock_guard lock(mutex_);
    // The returned copy is made before the lock is released, so no concurrent push_back can move
    // the events during it.
    return events_;
}

std::vector<TelemetryEvent> TelemetryRecorder::Events(TelemetryService service) const {
    std::lock_guard lock(mutex_);
    std::vector<TelemetryEvent> out;
    for (const TelemetryEvent& e : events_)
        if (e.service == service) out.push_back(e);
    return out;
}

std::vector<std::string> TelemetryRecorder::Names(TelemetryService service, TelemetryKind kind) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const TelemetryEvent& e : events_)
        if (e.service == service && e.kind == kind) out.push_back(e.name);
    return out;
}

void TelemetryRecorder::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

} // namespace platform::services
