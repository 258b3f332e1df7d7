/*
 * Turns a static call from gameplay code into a bump on the live camera, looking up the registered
 * instance, the vibration setting and the camera afresh on every call.
 */
#include "game/common/CameraBumps.h"

#include "game/data/DataManager.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace game {

void CameraBumps::Awake() {
    if (!Instance) Instance = this;
}

platform::Vec3 CameraBumps::Peak(Kind kind) const {
    switch (kind) {
    case Kind::Merge:
        return merge;
    case Kind::Spike:
        return spike;
    case Kind::Glass:
        return glass;
    case Kind::Wall:
        return wall;
    }
    return {0, 0, 0};
}

void CameraBumps::Knock(Kind kind) {
    const CameraBumps* bumps = Instance.get();
    if (!bumps) return;
    // Without a DataManager the switch counts as on, so the knock still goes through.
    if (const DataManager* data = DataManager::Instance.get(); data && data->VibrateGetSet() == 0) return;
    if (platform::VirtualCamera* live = platform::CameraBrain::ActiveVirtualCamera())
        live->Bump(bumps->Peak(kind));
}

} // namespace game
