/*
 * Answers each fetch by posting a delayed raise of fetchCompleted; the attributes are ignored.
 */
#include "platform/services/LocalRemoteConfig.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace platform::services {

namespace {
RemoteConfigSettings Validated(RemoteConfigSettings settings) {
    if (!(std::isfinite(settings.latency) && settings.latency >= 0))
        throw std::invalid_argument(
            "remote config settings: latency must be a finite number of at least 0, got " +
            std::to_string(settings.latency));
    return settings;
}
} // namespace

// Validation runs in the initializer list, so a bad latency throws before the poster is built.
LocalRemoteConfig::LocalRemoteConfig(Dispatcher& dispatcher, RemoteConfigSettings settings)
    : settings_(Validated(settings)), poster_(dispatcher) {}

void LocalRemoteConfig::FetchConfigs(const UserAttributes&, const AppAttributes&) {
    ++fetchCount_;
    // The response is captured by value, so a SetOrigin call made during the wait changes only
    // later fetches.
    poster_.Post(settings_.latency,
                 [this, response = ConfigResponse{settings_.origin}] { fetchCompleted.Raise(response); });
}

} // namespace platform::services
