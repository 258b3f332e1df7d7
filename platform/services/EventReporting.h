#pragma once
// The event reporting service: named events, buffered until the service is asked to send them. Main
// thread only.
#include <cstddef>
#include <string_view>

#include "platform/services/TelemetryChannel.h"

namespace platform::services {

class EventReporting {
public:
    EventReporting(TelemetrySink& sink, TimeSource clock = {});

    void ReportEvent(std::string_view name);
    // Sends the buffered events at once; recorded with the number sent (also when none was waiting).
    void SendBufferNow();
    std::size_t buffered() const { return buffered_; }

private:
    TelemetryChannel channel_;
    std::size_t buffered_ = 0;
};

} // namespace platform::services
