#pragma once
// The root of a UI hierarchy. It covers the whole screen: the screen of its camera in camera mode, else
// that of the main camera, else the game's screen. Overlay canvases are drawn (and hit) above
// camera canvases; within a mode a higher sorting order is on top, then the canvas made later.
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"

#include <cstdint>

namespace platform {

class Canvas final : public Behaviour<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera; // used in camera mode; without one the canvas behaves as an overlay
    float planeDistance = 100;
    int sortingOrder = 0;

    Canvas();
    Canvas(const Canvas& other);

    Vec2 screenSize() const;
    // True when this canvas is drawn above `other`.
    bool IsAbove(const Canvas& other) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t creationOrder_;
};

} // namespace platform
