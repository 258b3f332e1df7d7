/*
 * Turns each reported name into one telemetry event and counts it; a send emits just that count
 * and restarts it, so three reports then two sends give 3 and 0.
 */
#include "platform/services/EventReporting.h"

#include <cstdint>
#include <string>

namespace platform::services {

EventReporting::EventReporting(TelemetrySink& sink, TimeSource clock)
    : channel_(TelemetryService::EventReporting, sink, std::move(clock)) {}

void EventReporting::ReportEvent(std::string_view name) {
    channel_.Emit(TelemetryKind::Report, std::string(name));
    ++buffered_;
}

void EventReporting::SendBufferNow() {
    channel_.Emit(TelemetryKind::SendBuffer, {}, {{"events", static_cast<std::int64_t>(buffered_)}});
    buffered_ = 0;
}

} // namespace platform::services
