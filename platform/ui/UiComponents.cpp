// Registration of the UI components with the UI system, and their small behaviours.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace platform {

namespace {
void Register(Component& c, UiSystem::HitFilter filter) {
    UiSystem::Get().AddTarget(c, filter);
}
void Unregister(const Component& c) {
    // When the engine has no UiSystem there is nothing to remove from, and disabling a component
    // passes quietly.
    if (auto* ui = Engine::Current().TrySystem<UiSystem>()) ui->RemoveTarget(c);
}
} // namespace

void Image::SetFillAmount(float amount) {
    // Comparisons with not-a-number are false, so it is caught before the clamp.
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

void Image::OnEnable() {
    // The flag is read when the filter runs, so changing raycastTarget needs no new registration.
    // The cast relies on the filter being given the component it was registered with.
    Register(*this, [](const Component& c) { return static_cast<const Image&>(c).raycastTarget; });
}
void Image::OnDisable() {
    Unregister(*this);
}

void Text::OnEnable() {
    Register(*this, [](const Component& c) { return static_cast<const Text&>(c).raycastTarget; });
}
void Text::OnDisable() {
    Unregister(*this);
}

void Button::OnEnable() {
    // A button that is not interactable still passes this filter.
    Register(*this, [](const Component&) { return true; });
}
void Button::OnDisable() {
    Unregister(*this);
}

} // namespace platform
