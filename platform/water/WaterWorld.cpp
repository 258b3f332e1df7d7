/*
 * Keeps the lists of enabled surfaces and shores and passes splashes on to the ripple slots.
 * Components add themselves in OnEnable and leave in OnDisable; the lists hold plain pointers and
 * own nothing, so an entry must be removed before its component is destroyed.
 */
#include "platform/water/WaterWorld.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/water/WaterShore.h"

#include <algorithm>

namespace platform::water {

void WaterWorld::Add(const WaterSurface& surface) {
    if (std::find(surfaces_.begin(), surfaces_.end(), &surface) == surfaces_.end())
        surfaces_.push_back(&surface);
}

void WaterWorld::Remove(const WaterSurface& surface) {
    // The others keep their order, so when the first surface leaves, the next one added becomes
    // the one surface() returns.
    std::erase(surfaces_, &surface);
}

void WaterWorld::Add(const WaterShore& shore) {
    if (std::find(shores_.begin(), shores_.end(), &shore) == shores_.end()) shores_.push_back(&shore);
}

void WaterWorld::Remove(const WaterShore& shore) {
    std::erase(shores_, &shore);
}

Vec2 WaterShore::centre() const {
    const Vec3 p = transform().position();
    return {p.x, p.z};
}

void WaterShore::OnEnable() {
    Engine::Current().System<WaterWorld>().Add(*this);
}

void WaterShore::OnDisable() {
    if (auto* world = Engine::Current().TrySystem<WaterWorld>()) world->Remove(*this);
}

void Splash(Vec3 point, float strength) {
    WaterWorld& world = Engine::Current().System<WaterWorld>();
    if (world.surface()) world.ripples.Add({point.x, point.z}, strength, Time::timeAsDouble());
}

} // namespace platform::water
