#pragma once
// The remote configuration for real: each fetch posts the app and user attributes to the collector's
// `/v1/settings` and completes with where the settings came from: remote (2) when the collector answered
// with a settings document (kept on the device as the last good answer), cached (1) when it did not
// but an earlier answer is kept, default (0) otherwise. The request goes through the uplink, off the
// frame's path; the completion reaches the game on the main thread.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Dispatcher.h"
#include "platform/services/RemoteConfig.h"
#include "platform/upload/Uplink.h"

namespace platform::upload {

class HttpRemoteConfig final : public services::RemoteConfig {
public:
    // `cacheFile` keeps the last good settings document.
    HttpRemoteConfig(Dispatcher& dispatcher, Uplink& uplink, std::string collector,
                     std::filesystem::path cacheFile);

    void FetchConfigs(const services::UserAttributes& user, const services::AppAttributes& app) override;

    // The settings document last fetched or kept, as JSON text; empty when there is none.
    std::string CachedSettings() const;

private:
    services::ConfigOrigin Complete(const HttpResponse& response);

    Dispatcher& dispatcher_;
    Uplink& uplink_;
    std::string collector_;
    std::filesystem::path cacheFile_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace platform::upload
