#pragma once
// The services of one engine, as game components reach them: the advert SDK, the remote configuration
// and the three analytics services, backed by the local backends. Made on first use without telemetry
// files; the app reconfigures it before the first scene to write them. Once per frame, in the input
// phase, the backends' time moves on by the frame's real time, so their notifications reach the game in
// the same frame's notification step.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/LocalServices.h"

namespace platform::services {

class ServicesSystem final : public EngineSystem {
public:
    explicit ServicesSystem(Engine& engine);
    // The services of the current engine.
    static ServicesSystem& Get();

    // Replaces the backends. Subscriptions made on the old ones are gone with them, so this belongs
    // before the first scene. Throws like LocalServices on bad settings.
    void Configure(LocalServicesOptions options);

    AdSdk& ads() { return local_->ads(); }
    RemoteConfig& remoteConfig() { return local_->activeRemoteConfig(); }
    ProgressionAnalytics& progressionAnalytics() { return local_->progressionAnalytics(); }
    EventAnalytics& eventAnalytics() { return local_->eventAnalytics(); }
    EventReporting& eventReporting() { return local_->eventReporting(); }
    // The local backends themselves, for the driver and tests (scripted ad outcomes, the recorder).
    LocalServices& local() { return *local_; }

    void Input() override;

private:
    Engine& engine_;
    std::unique_ptr<LocalServices> local_;
};

} // namespace platform::services
