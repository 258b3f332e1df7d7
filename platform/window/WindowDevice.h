#pragma once
// The device calls of the game where its window runs: the desktop's or the browser page's, chosen by the
// build as the window is, and what the window's loop needs to know of them.
#include "platform/core/Device.h"
#include "platform/core/Math.h"

#include <memory>

namespace platform::window {

class Window;

class WindowDevice : public Device {
public:
    // How far the screen stands off its place now (a vibration shown as a shake), in pixels of the
    // default screen.
    virtual Vec2 Shake() const { return {0, 0}; }
    // The game asked to quit.
    virtual bool quitRequested() const { return false; }
};

// The device of the platform `window` runs on; its clock is the window's.
std::unique_ptr<WindowDevice> OpenDevice(const Window& window);

} // namespace platform::window
