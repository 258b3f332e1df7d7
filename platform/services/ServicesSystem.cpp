#include "platform/services/ServicesSystem.h"

namespace platform::services {

ServicesSystem::ServicesSystem(Engine& engine) : engine_(engine) {
    Configure({});
}

ServicesSystem& ServicesSystem::Get() {
    return Engine::Current().System<ServicesSystem>();
}

void ServicesSystem::Configure(LocalServicesOptions options) {
    if (local_ && local_->ads().ShowingFormat()) engine_.ReturnFocus(); // its advert goes with it
    // The event analytics service stamps events from its worker thread too, while the main thread waits
    // for it, so reading the engine's clock there is safe.
    local_ = std::make_unique<LocalServices>(
        engine_.dispatcher(), [&engine = engine_] { return engine.time(); }, std::move(options));
    local_->ads().onCovered = [&engine = engine_](bool covered) {
        covered ? engine.TakeFocus() : engine.ReturnFocus();
    };
}

void ServicesSystem::Input() {
    local_->Advance(engine_.unscaledDeltaTime());
}

} // namespace platform::services
