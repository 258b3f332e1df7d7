/*
 * Builds the telemetry sinks from the options, joins them behind one fan-out shared by the three
 * analytics services, and drives the backends once per frame.
 */
#include "platform/services/LocalServices.h"

#include <iostream>

namespace platform::services {

std::unique_ptr<TelemetrySink> LocalServices::MakeFiles(const LocalServicesOptions& options) {
    if (!options.telemetryDirectory) return nullptr;
    if (options.telemetryRingLines)
        return std::make_unique<TelemetryRingSink>(*options.telemetryDirectory, options.sessionId,
                                                   *options.telemetryRingLines, std::cout);
    return std::make_unique<JsonlTelemetrySink>(*options.telemetryDirectory, options.sessionId);
}

std::vector<TelemetrySink*> LocalServices::Sinks() {
    std::vector<TelemetrySink*> sinks{&recorder_};
    if (files_) sinks.push_back(files_.get());
    if (uplink_) sinks.push_back(uplink_.get());
    return sinks;
}

// Sinks() reads the recorder, files and uplink, so these must stay declared before telemetry_;
// members are built in declaration order, whatever the order written here.
LocalServices::LocalServices(Dispatcher& dispatcher, TimeSource clock, LocalServicesOptions options)
    : files_(MakeFiles(options)), uplink_(std::move(options.uplink)),
      remoteOverride_(std::move(options.remoteConfigOverride)), telemetry_(Sinks()),
      ads_(dispatcher, std::move(options.ads)), remoteConfig_(dispatcher, options.remoteConfig),
      progression_(telemetry_, clock), eventAnalytics_(telemetry_, clock, options.dependencyStatus),
      reporting_(telemetry_, clock) {}

LocalServices::~LocalServices() {
    if (uplink_) uplink_->Close(0);
}

// Continuations finish first, so events they log are emitted before the uplink is pumped and
// before time passes for adverts and configuration.
void LocalServices::Advance(double seconds) {
    eventAnalytics_.CompletePendingChecks();
    if (uplink_) uplink_->Pump();
    ads_.Advance(seconds);
    remoteConfig_.Advance(seconds);
}

} // namespace platform::services
