#pragma once
// The in-memory telemetry backend for tests: every event of every service, in the order recorded.
#include <mutex>
#include <vector>

#include "platform/services/Telemetry.h"

namespace platform::services {

class TelemetryRecorder final : public TelemetrySink {
public:
    void Record(const TelemetryEvent& event) override;

    std::vector<TelemetryEvent> Events() const;
    std::vector<TelemetryEvent> Events(TelemetryService service) const;
    // The names of one service's events of one kind, in order.
    std::vector<std::string> Names(TelemetryService service, TelemetryKind kind) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<TelemetryEvent> events_;
};

} // namespace platform::services
