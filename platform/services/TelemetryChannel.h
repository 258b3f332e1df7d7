#pragma once
// One service's way into its telemetry sink: stamps each event with the service and the game time.
#include <string>
#include <vector>

#include "platform/services/Telemetry.h"

namespace platform::services {

class TelemetryChannel {
public:
    TelemetryChannel(TelemetryService service, TelemetrySink& sink, TimeSource clock)
        : service_(service), sink_(sink), clock_(std::move(clock)) {}

    void Emit(TelemetryKind kind, std::string name, std::vector<TelemetryField> fields = {}) const {
        sink_.Record({service_, kind, std::move(name), std::move(fields), clock_ ? clock_() : 0.0});
    }

private:
    TelemetryService service_;
    TelemetrySink& sink_;
    TimeSource clock_;
};

} // namespace platform::services
