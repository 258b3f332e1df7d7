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
    return sinks;
}

LocalServices::LocalServices(Dispatcher& dispatcher, TimeSource clock, LocalServicesOptions options)
    : files_(MakeFiles(options)), telemetry_(Sinks()), ads_(dispatcher, std::move(options.ads)),
      remoteConfig_(dispatcher, options.remoteConfig), progression_(telemetry_, clock),
      eventAnalytics_(telemetry_, clock, options.dependencyStatus), reporting_(telemetry_, clock) {}

void LocalServices::Advance(double seconds) {
    eventAnalytics_.CompletePendingChecks();
    ads_.Advance(seconds);
    remoteConfig_.Advance(seconds);
}

} // namespace platform::services
