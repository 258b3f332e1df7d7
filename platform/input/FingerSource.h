#pragma once
// Where finger events come from: a scripted timeline headless, the mouse on the desktop, touches on the
// web. The input system polls every source once per frame.
#include "platform/core/Math.h"

#include <vector>

namespace platform {

struct FingerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    int index;
    Vec2 screenPosition;
};

class FingerSource {
public:
    virtual ~FingerSource() = default;
    // Appends, in order, the events that happened up to `now` (seconds of unscaled time since the engine
    // started) and were not reported before.
    virtual void Poll(double now, std::vector<FingerEvent>& out) = 0;
};

} // namespace platform
