#pragma once
// Shows the frame rate in the object's text: every updateInterval seconds, "FPS " and the mean of the
// per-frame rates (each scaled by the time scale) over the interval, with two decimals.
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace game {

class FramesPerSecond : public platform::Behaviour<FramesPerSecond> {
public:
    float updateInterval = 0.5f;

    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::Text> text_;
    float accum = 0;
    std::int32_t frames = 0;
    float timeleft = 0;
};

} // namespace game
