/*
 * Gives the telemetry enumerations their fixed text names, finds fields in an event and widens
 * floats by way of decimal text. The functions share no state and can be used in any order.
 */
#include "platform/services/Telemetry.h"

#include <cmath>

#include "platform/core/FloatText.h"

namespace platform::services {

std::string_view TelemetryServiceName(TelemetryService service) {
    switch (service) {
    case TelemetryService::ProgressionAnalytics:
        return "progression_analytics";
    case TelemetryService::EventAnalytics:
        return "event_analytics";
    case TelemetryService::EventReporting:
        return "event_reporting";
    }
    return "unknown";
}

std::string_view TelemetryKindName(TelemetryKind kind) {
    switch (kind) {
    case TelemetryKind::Start:
        return "start";
    case TelemetryKind::Design:
        return "design";
    case TelemetryKind::Progression:
        return "progression";
    case TelemetryKind::Resource:
        return "resource";
    case TelemetryKind::Business:
        return "business";
    case TelemetryKind::Ad:
        return "ad";
    case TelemetryKind::Impression:
        return "impression";
    case TelemetryKind::DependencyCheck:
        return "dependency_check";
    case TelemetryKind::Collection:
        return "collection";
    case TelemetryKind::Event:
        return "event";
    case TelemetryKind::Report:
        return "report";
    case TelemetryKind::SendBuffer:
        return "send_buffer";
    }
    return "unknown";
}

// Searches in field order. The pointer refers into this event, so it lasts only while the event
// and its fields stay unchanged.
const TelemetryValue* TelemetryEvent::Find(std::string_view key) const {
    for (const TelemetryField& f : fields)
        if (f.key == key) return &f.value;
    return nullptr;
}

double WidenFloat(float value) {
    if (!std::isfinite(value)) return value;
    // A direct cast would keep the float's binary error, so the value goes through text: 0.1f
    // becomes "0.1", which is parsed as a double. If parsing fails, the plain widened value is
    // used.
    return ParseDouble(ShortestText(value)).value_or(value);
}

} // namespace platform::services
