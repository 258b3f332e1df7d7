/*
 * Keeps a component's enabled flag and forwards its delayed calls and sequences to the running
 * engine, naming the component as owner. Forwarding needs a live engine, as Engine::Current()
 * throws without one.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace platform {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before it has an owner, or once destroyed, only the flag changes and no engine is needed.
    if (owner_ && !destroyed_) Engine::Current().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::Invoke(const std::string& name, double seconds, std::function<void()> action) {
    Engine::Current().Invoke(*this, name, seconds, -1, std::move(action));
}

void Component::InvokeRepeating(const std::string& name, double first, double period,
                                std::function<void()> action) {
    Engine::Current().Invoke(*this, name, first, period, std::move(action));
}

void Component::CancelInvoke() {
    // A null name means no filter by name: all of this owner's delayed calls go.
    Engine::Current().CancelInvoke(*this, nullptr);
}
void Component::CancelInvoke(const std::string& name) {
    Engine::Current().CancelInvoke(*this, &name);
}
bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().IsInvoking(*this, name);
}

void Component::StartSequence(Sequence sequence) {
    Engine::Current().StartSequence(*this, std::move(sequence));
}
void Component::StopAllSequences() {
    Engine::Current().StopSequences(*this);
}

} // namespace platform
