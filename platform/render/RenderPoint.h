#pragma once
// The frame loop's render point: whoever draws (the window, the shot taker) sets `draw`, and the engine
// calls it after LateUpdate, when the frame's state is final. Headless runs never make one. Making it
// starts keeping the poses that moving things are drawn at.
#include "platform/core/DrawnPoses.h"
#include "platform/core/Engine.h"

#include <functional>

namespace platform::render {

class RenderPoint final : public EngineSystem {
public:
    explicit RenderPoint(Engine& engine) { engine.System<DrawnPoses>().Enable(); }
    std::function<void()> draw;
    void Render() override {
        if (draw) draw();
    }
};

} // namespace platform::render
