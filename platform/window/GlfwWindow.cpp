// The desktop window through GLFW: an OpenGL ES 3.0 context, resizes, and the left mouse button as the
// pointer. The only file that knows GLFW.
#include "platform/window/Window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <stdexcept>
#include <string>

namespace platform::window {

namespace {

// GLFW's error callback gets no window or user pointer and can fire before a window exists, so the
// last text is kept in a static reached through this function.
std::string& LastError() {
    static std::string error;
    return error;
}

// Input travels from GLFW's callbacks through the window's user pointer to Push, which converts
// the cursor position and appends to the list PollEvents was given. The constructor either leaves
// a complete window with a current context or throws.
class GlfwWindow final : public Window {
public:
    explicit GlfwWindow(const WindowOptions& options) {
        // Set before glfwInit, which GLFW allows, so that the reason for a failed start is caught
        // too.
        glfwSetErrorCallback([](int, const char* text) { LastError() = text; });
        if (!glfwInit())
            throw std::runtime_error("window: no display to open a window on (" + LastError() + ")");
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        // On a monitor with a content scale above 1 the window may open larger than the requested
        // size.
        glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        window_ = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
        if (!window_) {
            // Some drivers offer OpenGL ES only through EGL.
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
            window_ =
                glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
        }
        if (!window_) {
            // A constructor that throws gets no destructor call, so GLFW must be shut down here.
            glfwTerminate();
            throw std::runtime_error("window: cannot open an OpenGL ES 3.0 window (" + LastError() + ")");
        }
        glfwMakeContextCurrent(window_);
        // Applies to the current context, hence after glfwMakeContextCurrent; 1 makes a buffer
        // swap wait for one screen refresh.
        glfwSwapInterval(1);
        // The callbacks cast this pointer back, so the object must stay at its address; OpenWindow
        // builds it in place on the heap.
        glfwSetWindowUserPointer(window_, this);
        glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
            if (button != GLFW_MOUSE_BUTTON_LEFT) return;
            auto& self = *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
            // Updated even when Push drops the event, so the button state stays right between
            // polls.
            self.down_ = action == GLFW_PRESS;
            self.Push(self.down_ ? PointerEvent::Kind::Down : PointerEvent::Kind::Up);
        });
        glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double, double) {
            auto& self = *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
            // Movement without the button held is not reported, as a finger that does not touch
            // would not be.
            if (self.down_) self.Push(PointerEvent::Kind::Move);
        });
    }

    ~GlfwWindow() override {
        glfwDestroyWindow(window_);
        glfwTerminate();
    }

    void PollEvents(std::vector<PointerEvent>& out) override {
        // The callbacks run inside glfwPollEvents, so the caller's list is borrowed for just that
        // call.
        events_ = &out;
        glfwPollEvents();
        events_ = nullptr;
    }
    bool closeRequested() const override { return glfwWindowShouldClose(window_); }
    render::Viewport framebuffer() const override {
        int w = 0, h = 0;
        glfwGetFramebufferSize(window_, &w, &h);
        return {0, 0, w, h};
    }
    // A desktop window has no part its system keeps for itself.
    ScreenFit fit() const override {
        const render::Viewport f = framebuffer();
        return FitScreen(f.width, f.height);
    }
    void Present() override { glfwSwapBuffers(window_); }
    double Now() const override { return glfwGetTime(); }

private:
    // The cursor in framebuffer pixels: on HiDPI screens the framebuffer has more pixels than the window.
    void Push(PointerEvent::Kind kind) {
        // An event that arrives outside PollEvents has no list to go to and is dropped.
        if (!events_) return;
        double cx = 0, cy = 0;
        glfwGetCursorPos(window_, &cx, &cy);
        int ww = 1, wh = 1;
        glfwGetWindowSize(window_, &ww, &wh);
        const render::Viewport f = framebuffer();
        // A 540-unit-wide window with a 1080-pixel framebuffer puts a cursor at 270 on pixel 540.
        // A window size of 0 divides by 1 instead.
        const Vec2 point{float(cx) * float(f.width) / float(std::max(ww, 1)),
                         float(cy) * float(f.height) / float(std::max(wh, 1))};
        events_->push_back({kind, ToGameScreen(point, f.height, fit())});
    }

    GLFWwindow* window_ = nullptr;
    std::vector<PointerEvent>* events_ = nullptr;
    bool down_ = false;
};

} // namespace

std::unique_ptr<Window> OpenWindow(const WindowOptions& options) {
    return std::make_unique<GlfwWindow>(options);
}

} // namespace platform::window
