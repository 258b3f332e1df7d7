#pragma once
// A window with an OpenGL ES 3.0 context showing the game screen fitted to it (filled on portrait shapes,
// see ScreenFit.h), and the pointer as the game screen sees it. The desktop backend is GLFW; a browser
// backend sits beside it behind the same interface.
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/window/ScreenFit.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::window {

struct WindowOptions {
    std::string title = "numroll";
    int width = 540, height = 960; // in screen units (HiDPI screens give more pixels)
    bool visible = true;           // hidden windows still draw into offscreen targets
};

// A mouse button or touch, in pixels of the game screen (origin bottom left).
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 screen;
    int finger = 0; // each touching finger its own, 0 … kMaxPointers - 1
};
constexpr int kMaxPointers = 10;

class Window {
public:
    virtual ~Window() = default;
    // Appends what the pointer did since the last call.
    virtual void PollEvents(std::vector<PointerEvent>& out) = 0;
    virtual bool closeRequested() const = 0;
    // The whole framebuffer, and where the game screen goes in it with its shape and safe area.
    virtual render::Viewport framebuffer() const = 0;
    virtual ScreenFit fit() const = 0;
    render::Viewport viewport() const { return fit().viewport; }
    // The share of the viewport's pixels, each way, that the 3D world is drawn with (the UI takes all).
    virtual float worldScale() const { return 1; }
    virtual void Present() = 0;
    // Seconds of real time since some fixed moment.
    virtual double Now() const = 0;
    // While the GL context is lost (a phone's browser takes it when memory runs short) nothing can be
    // drawn. Each time a lost context is given back the generation grows: every GPU object made before
    // is gone and must be made anew. A desktop window keeps its context.
    virtual bool contextLost() const { return false; }
    virtual int contextGeneration() const { return 0; }
};

// Opens a window with a current GL context; throws std::runtime_error saying why it cannot.
std::unique_ptr<Window> OpenWindow(const WindowOptions& options);

} // namespace platform::window
