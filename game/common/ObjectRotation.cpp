#include "game/common/ObjectRotation.h"

#include "platform/core/Time.h"

namespace game {

using platform::Vec3;

void ObjectRotation::OnEnable() {
    transform().SetRotation(platform::IdentityQuat());
}

// One rotation per set axis, in the order x, y, z, each about the object's own axis as it stands.
void ObjectRotation::Update() {
    const float degrees = speed * platform::Time::deltaTime();
    platform::Transform& t = transform();
    const bool axes[] = {x, y, z};
    const Vec3 directions[] = {platform::vec3::right, platform::vec3::up, platform::vec3::forward};
    for (int i = 0; i < 3; ++i)
        if (axes[i]) t.SetLocalRotation(t.localRotation() * platform::AngleAxis(degrees, directions[i]));
}

} // namespace game
