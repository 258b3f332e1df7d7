#include "game/frontend/FramesPerSecond.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cstdio>

namespace game {

using platform::Time;

void FramesPerSecond::Start() {
    text_ = GetComponent<platform::Text>();
    if (!text_) {
        platform::Log::Message("FramesPerSecond needs a Text component");
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FramesPerSecond::Update() {
    const float dt = Time::deltaTime();
    timeleft -= dt;
    // A paused frame (no game time) has no rate; counting it would make the mean not a number.
    if (dt > 0) {
        accum += Time::timeScale() / dt;
        ++frames;
    }
    if (timeleft > 0) return;
    // The label fits the string's own buffer, so writing it allocates nothing.
    char label[64];
    const int length = std::snprintf(label, sizeof label, "FPS %.2f", frames > 0 ? accum / frames : 0.0f);
    text_->text.assign(label, std::min(std::size_t(std::max(length, 0)), sizeof label - 1));
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

} // namespace game
