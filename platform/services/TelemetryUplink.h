#pragma once
// A telemetry backend that sends events off the device. Recording only queues an event (it never
// waits for the network); the uplink sends on its own time, and the app tells it when to hurry.
#include "platform/services/Telemetry.h"

namespace platform::services {

class TelemetryUplink : public TelemetrySink {
public:
    // Once per frame on the main thread: where the uplink has no thread of its own, its work is done here.
    virtual void Pump() = 0;
    // The game was paused, hidden or is about to close: what waits goes as soon as no back-off holds it.
    virtual void Flush() = 0;
    // The app ends: a last try to send what waits, for at most `graceSeconds`, then the uplink stops.
    // What is not sent stays queued for the next run.
    virtual void Close(double graceSeconds) = 0;
};

} // namespace platform::services
