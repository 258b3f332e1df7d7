#pragma once
// Marks a scene that is still being set up after it was loaded: while this component is live and its
// `until` object has not yet been active in the hierarchy, the screen keeps showing the picture it drew
// last (the scene before, or nothing at the very start) instead of a half-built scene. From the first
// frame `until` is active on, up to the next scene load, the scene is drawn as it stands. It only marks;
// the renderer reads it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

class PictureHold final : public Behaviour<PictureHold> {
public:
    Ref<GameObject> until;

    // The scene is not ready to be seen yet.
    bool holding() const { return !shown_ && until && !until->activeInHierarchy(); }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool shown_ = false;
};

} // namespace platform
