#pragma once
// All local service backends in one place, as the engine and the tests set them up: the simulated ad
// network, the remote configuration and the three analytics services, whose events go to an in-memory
// recorder and, when a folder is given, to JSONL files as well (or, where storage is small, to the
// console and a capped ring of lines in that folder), and, when an uplink is given, to the uplink, which
// sends them to a collector. A remote configuration given in the options replaces the local one.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Dispatcher.h"
#include "platform/services/EventAnalytics.h"
#include "platform/services/EventReporting.h"
#include "platform/services/JsonlTelemetrySink.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/ProgressionAnalytics.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/TelemetryFanOut.h"
#include "platform/services/TelemetryRecorder.h"
#include "platform/services/TelemetryRingSink.h"
#include "platform/services/TelemetryUplink.h"

namespace platform::services {

struct LocalServicesOptions {
    AdNetworkSettings ads;
    RemoteConfigSettings remoteConfig;
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    std::optional<std::filesystem::path> telemetryDirectory; // usually <data-dir>/telemetry
    // With a count, the folder holds a ring of the last `telemetryRingLines` to twice as many lines
    // instead of the per-service files, and every line goes to standard output as well.
    std::optional<std::size_t> telemetryRingLines;
    std::string sessionId = "local";
    std::shared_ptr<TelemetryUplink> uplink;            // also records every event
    std::shared_ptr<RemoteConfig> remoteConfigOverride; // fetched from in place of the local one
};

class LocalServices {
public:
    // `clock` stamps the telemetry (the engine's game time). Throws on bad settings or when the
    // telemetry folder cannot be made.
    LocalServices(Dispatcher& dispatcher, TimeSource clock, LocalServicesOptions options = {});
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;
    // Stops the uplink first: it may be sending for the remote configuration.
    ~LocalServices();

    // Once per frame: finishes the dependency checks started so far, then lets `seconds` of time pass
    // for the ad network and the remote configuration.
    void Advance(double seconds);

    SimulatedAdNetwork& ads() { return ads_; }
    LocalRemoteConfig& remoteConfig() { return remoteConfig_; }
    // The remote configuration the game fetches from: the one given in the options, else the local one.
    RemoteConfig& activeRemoteConfig() { return remoteOverride_ ? *remoteOverride_ : remoteConfig_; }
    TelemetryUplink* uplink() { return uplink_.get(); }
    ProgressionAnalytics& progressionAnalytics() { return progression_; }
    EventAnalytics& eventAnalytics() { return eventAnalytics_; }
    EventReporting& eventReporting() { return reporting_; }
    TelemetryRecorder& recorder() { return recorder_; }

private:
    static std::unique_ptr<TelemetrySink> MakeFiles(const LocalServicesOptions& options);
    std::vector<TelemetrySink*> Sinks();

    TelemetryRecorder recorder_;
    std::unique_ptr<TelemetrySink> files_;
    std::shared_ptr<TelemetryUplink> uplink_;
    std::shared_ptr<RemoteConfig> remoteOverride_;
    TelemetryFanOut telemetry_;
    SimulatedAdNetwork ads_;
    LocalRemoteConfig remoteConfig_;
    ProgressionAnalytics progression_;
    EventAnalytics eventAnalytics_;
    EventReporting reporting_;
};

} // namespace platform::services
