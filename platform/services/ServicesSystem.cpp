#include "platform/services/ServicesSystem.h"

namespace platform::services {

ServicesSystem::ServicesSystem(Engine& engine) : engine_(engine) {
    Configure({});
}

ServicesSystem& ServicesSystem::Get() {
    return Engine::Current().System<ServicesSystem>();
}

void ServicesSystem::Configure(LocalServicesOptions options) {
    // The event analytics service stamps events from its worker thread too, while the main thread waits
    // for it, so reading the engine's clock there is safe.
    local_ = std::make_unique<LocalServices>(
        engine_.dispatcher(), [&engine = engine_] { return engine.time(); }, std::move(options));
}

void ServicesSystem::Input() {
    local_->Advance(engine_.unscaledDeltaTime());
}

} // namespace platform::services
