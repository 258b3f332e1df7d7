#pragma once
// A window with an OpenGL ES 3.0 context showing the portrait game screen letterboxed inside it, and the
// pointer as the game screen sees it. The desktop backend is GLFW; a browser backend sits beside it
// behind the same interface.
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::window {

struct WindowOptions {
    std::string title = "numroll";
    int width = 540, height = 960; // in screen units (HiDPI screens give more pixels)
    bool visible = true;           // hidden windows still draw into offscreen targets
};

// A mouse button or touch, in pixels of the game screen (the default portrait screen, origin bottom left).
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
    // The whole framebuffer, and the game screen's letterboxed part of it.
    virtual render::Viewport framebuffer() const = 0;
    virtual render::Viewport viewport() const = 0;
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

// The largest viewport of the game screen's shape centred in a framebuffer of `width` × `height`.
render::Viewport Letterbox(int width, int height, Vec2 screen);
// A framebuffer point (pixels from the top left) as a point of the game screen, clamped to its edges.
Vec2 ToGameScreen(Vec2 framebufferPoint, int framebufferHeight, const render::Viewport& viewport,
                  Vec2 screen);

} // namespace platform::window
