#pragma once
// The frame loop's render point: whoever draws (the window, the shot taker) sets `draw`, and the engine
// calls it after LateUpdate, when the frame's state is final. Headless runs never make one.
#include "platform/core/Engine.h"

#include <functional>

namespace platform::render {

class RenderPoint final : public EngineSystem {
public:
    explicit RenderPoint(Engine&) {}
    std::function<void()> draw;
    void Render() override {
        if (draw) draw();
    }
};

} // namespace platform::render
