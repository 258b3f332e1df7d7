#pragma once
// The remote configuration service as the game sees it: fetch with the two attribute records; the
// completion tells where the settings came from. Notifications arrive on the main thread.
#include <cstdint>

#include "platform/services/Notification.h"

namespace platform::services {

// Attributes sent with a fetch; the game sends them empty.
struct UserAttributes {};
struct AppAttributes {};

// Where the settings of a completed fetch came from. Other values may arrive too.
enum class ConfigOrigin : std::int32_t { Default = 0, Cached = 1, Remote = 2 };

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    Notification<const ConfigResponse&> fetchCompleted{"remote config fetch completed"};

    // Each fetch completes once.
    virtual void FetchConfigs(const UserAttributes& user, const AppAttributes& app) = 0;
};

} // namespace platform::services
