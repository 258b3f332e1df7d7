#pragma once
// The local remote configuration: each fetch completes after the configured latency of game time with
// the configured origin (taken when the fetch starts).
#include <cstddef>

#include "platform/core/Dispatcher.h"
#include "platform/services/DelayedPoster.h"
#include "platform/services/RemoteConfig.h"

namespace platform::services {

struct RemoteConfigSettings {
    ConfigOrigin origin = ConfigOrigin::Remote;
    double latency = 0; // seconds of game time; 0 completes on the next drain
};

class LocalRemoteConfig final : public RemoteConfig {
public:
    // Throws std::invalid_argument for a negative or non-finite latency.
    LocalRemoteConfig(Dispatcher& dispatcher, RemoteConfigSettings settings = {});

    void FetchConfigs(const UserAttributes& user, const AppAttributes& app) override;

    void Advance(double seconds) { poster_.Advance(seconds); }
    void SetOrigin(ConfigOrigin origin) { settings_.origin = origin; }
    std::size_t fetchCount() const { return fetchCount_; }

private:
    RemoteConfigSettings settings_;
    DelayedPoster poster_;
    std::size_t fetchCount_ = 0;
};

} // namespace platform::services
