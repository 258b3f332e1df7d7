#pragma once
// Hands each event to several sinks in turn (for instance the recorder and the JSONL files). The sinks
// are not owned and must outlive the fan-out; the list is fixed at construction, so no lock is needed.
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "platform/services/Telemetry.h"

namespace platform::services {

class TelemetryFanOut final : public TelemetrySink {
public:
    TelemetryFanOut(std::initializer_list<TelemetrySink*> sinks) : TelemetryFanOut(std::vector(sinks)) {}
    explicit TelemetryFanOut(std::vector<TelemetrySink*> sinks) : sinks_(std::move(sinks)) {
        if (std::find(sinks_.begin(), sinks_.end(), nullptr) != sinks_.end())
            throw std::invalid_argument("telemetry fan-out: a sink is missing (null)");
    }

    void Record(const TelemetryEvent& event) override {
        for (TelemetrySink* sink : sinks_)
            sink->Record(event);
    }

private:
    std::vector<TelemetrySink*> sinks_;
};

} // namespace platform::services
