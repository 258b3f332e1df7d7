// The browser page's window: the page's canvas with a WebGL2 context (OpenGL ES 3.0), sized to the page
// at the device's pixel ratio with the game screen fitted to it inside the page's safe area (CSS
// env(safe-area-inset-*), which the page's viewport-fit=cover gives); every finger through
// Emscripten's HTML5 touch callbacks (its GLFW port reports no touch positions) and the mouse as
// pointers; the frame loop paused while the page is hidden, and while a phone is held sideways (the game
// is played upright; the page asks for it). The only file that knows the page's input.
#include "platform/core/Log.h"
#include "platform/window/RenderScale.h"
#include "platform/window/Window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

// clang-format off
// The page's safe-area insets in CSS pixels (left, right, bottom, top), as a probe element padded by them
// measures them.
EM_JS(void, numroll_safe_insets, (double* out), {
    let probe = document.getElementById('numroll-safe-probe');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'numroll-safe-probe';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const sides = [style.paddingLeft, style.paddingRight, style.paddingBottom, style.paddingTop];
    for (let i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = parseFloat(sides[i]) || 0;
});
// Whether the page is on a phone held sideways (a touch screen wider than tall and too low for a
// portrait game's controls); the root element then carries the class "numroll-sideways", under which the
// page's style shows its notice to turn the phone upright.
EM_JS(int, numroll_held_sideways, (), {
    const sideways = matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 600px)').matches;
    document.documentElement.classList.toggle('numroll-sideways', sideways);
    return sideways;
});
// clang-format on

namespace platform::window {

namespace {

constexpr const char* kCanvas = "#screen";

class BrowserWindow final : public Window {
public:
    BrowserWindow() {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = false;
        attributes.depth = true;
        attributes.antialias = true;
        context_ = emscripten_webgl_create_context(kCanvas, &attributes);
        if (context_ <= 0)
            throw std::runtime_error("window: this browser offers no WebGL2 for the page's canvas");
        emscripten_webgl_make_context_current(context_);
        FitCanvas();

        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnResize);
        emscripten_set_touchstart_callback(kCanvas, this, false, OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, false, OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, false, OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, false, OnTouch);
        // A drag that leaves the canvas still ends: moves and releases are heard on the whole page.
        emscripten_set_mousedown_callback(kCanvas, this, false, OnMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, OnMouse);
        emscripten_set_visibilitychange_callback(this, false, OnVisibility);
        emscripten_set_webglcontextlost_callback(kCanvas, this, false, OnContextLost);
        emscripten_set_webglcontextrestored_callback(kCanvas, this, false, OnContextRestored);
    }

    ~BrowserWindow() override {
        emscripten_html5_remove_all_event_listeners();
        emscripten_webgl_destroy_context(context_);
    }

    void PollEvents(std::vector<PointerEvent>& out) override {
        out.insert(out.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }
    bool closeRequested() const override { return false; }
    render::Viewport framebuffer() const override { return {0, 0, width_, height_}; }
    ScreenFit fit() const override { return FitScreen(width_, height_, insets_); }
    float worldScale() const override { return renderScale_.worldScale(pixelRatio_); }
    // The browser shows the frame when the frame's callback returns; how long frames take rules the
    // world's render scale.
    void Present() override {
        const double now = Now();
        if (lastPresent_ > 0) renderScale_.Frame(now - lastPresent_, pixelRatio_);
        lastPresent_ = now;
        // A page that starts sideways shows its first frame behind the notice, then waits.
        if (shouldWait()) emscripten_pause_main_loop();
    }
    double Now() const override { return emscripten_get_now() / 1000.0; }
    bool contextLost() const override { return contextLost_; }
    int contextGeneration() const override { return contextGeneration_; }

private:
    // The canvas fills the page (the page's style places it); its drawing buffer has the device's pixels.
    void FitCanvas() {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        pixelRatio_ = emscripten_get_device_pixel_ratio();
        width_ = std::max(1, int(std::lround(cssWidth * pixelRatio_)));
        height_ = std::max(1, int(std::lround(cssHeight * pixelRatio_)));
        emscripten_set_canvas_element_size(kCanvas, width_, height_);
        ReadSafeInsets();
        sideways_ = numroll_held_sideways();
    }

    // The insets change with the page's size (a phone turned round), so they are read with it.
    void ReadSafeInsets() {
        double css[4] = {0, 0, 0, 0};
        numroll_safe_insets(css);
        const auto px = [this](double v) { return float(v * pixelRatio_); };
        insets_ = {px(css[0]), px(css[1]), px(css[2]), px(css[3])};
    }

    // A point in CSS pixels from the page's top left, where the canvas starts, as a point of the game
    // screen.
    Vec2 ToScreen(double cssX, double cssY) const {
        const Vec2 pixels{float(cssX * pixelRatio_), float(cssY * pixelRatio_)};
        return ToGameScreen(pixels, height_, fit());
    }

    void Push(PointerEvent::Kind kind, int finger, double cssX, double cssY) {
        pending_.push_back({kind, ToScreen(cssX, cssY), finger});
    }

    // Each touch keeps the lowest finger slot free when it went down, until it lifts.
    int SlotOf(long identifier, bool starting) {
        for (int i = 0; i < kMaxPointers; ++i)
            if (touches_[i] == identifier) return i;
        if (!starting) return -1;
        for (int i = 0; i < kMaxPointers; ++i)
            if (touches_[i] == kFree) {
                touches_[i] = identifier;
                return i;
            }
        return -1;
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
        auto& window = *static_cast<BrowserWindow*>(self);
        const bool starting = type == EMSCRIPTEN_EVENT_TOUCHSTART;
        const bool ending = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        for (int t = 0; t < event->numTouches; ++t) {
            const EmscriptenTouchPoint& touch = event->touches[t];
            if (!touch.isChanged) continue;
            const int finger = window.SlotOf(touch.identifier, starting);
            if (finger < 0) continue;
            const PointerEvent::Kind kind = starting ? PointerEvent::Kind::Down
                                            : ending ? PointerEvent::Kind::Up
                                                     : PointerEvent::Kind::Move;
            window.Push(kind, finger, touch.clientX, touch.clientY);
            if (ending) window.touches_[finger] = kFree;
        }
        // Taken: no scrolling, zooming, long-press menu, nor the mouse events a browser makes of a touch.
        // A cancel cannot be refused (the browser says so in the console when asked to).
        return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
    }

    // The mouse is one more finger, the one after the touches' slots, so both can be used at once.
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
        auto& window = *static_cast<BrowserWindow*>(self);
        if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
        const int finger = window.SlotOf(kMouse, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
        if (finger < 0) return EM_FALSE;
        const double x = event->clientX, y = event->clientY;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
            window.Push(PointerEvent::Kind::Down, finger, x, y);
        else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
            window.Push(PointerEvent::Kind::Move, finger, x, y);
        else {
            window.Push(PointerEvent::Kind::Up, finger, x, y);
            window.touches_[finger] = kFree;
        }
        return EM_TRUE;
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
        auto& window = *static_cast<BrowserWindow*>(self);
        window.FitCanvas();
        window.RunWhileSeen();
        return EM_FALSE;
    }

    // Hidden, the game stands still (and the page's script silences its sound); back in sight it goes
    // on where it was, as the frame loop takes at most a short step of time per frame.
    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        auto& window = *static_cast<BrowserWindow*>(self);
        window.hidden_ = event->hidden;
        window.RunWhileSeen();
        return EM_FALSE;
    }

    // A phone's browser takes the GL context back when it needs the memory (often as the player
    // switches apps): the game stands still where it is until the context is given back, and then
    // draws with GPU objects made anew. Prevented, the loss's default would make it for good.
    static EM_BOOL OnContextLost(int, const void*, void* self) {
        auto& window = *static_cast<BrowserWindow*>(self);
        window.contextLost_ = true;
        window.RunWhileSeen();
        Log::Message("window: the GL context was lost; the game waits for it");
        return EM_TRUE;
    }

    static EM_BOOL OnContextRestored(int, const void*, void* self) {
        auto& window = *static_cast<BrowserWindow*>(self);
        window.contextLost_ = false;
        ++window.contextGeneration_;
        emscripten_webgl_make_context_current(window.context_);
        window.RunWhileSeen();
        Log::Message("window: the GL context is back; the game draws again");
        return EM_TRUE;
    }

    // The frame loop runs while the page is in sight, upright, and has its GL context.
    bool shouldWait() const { return hidden_ || contextLost_ || sideways_; }
    void RunWhileSeen() const {
        if (shouldWait())
            emscripten_pause_main_loop();
        else
            emscripten_resume_main_loop();
    }

    static constexpr long kFree = -1;
    static constexpr long kMouse = -2;

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int width_ = 1, height_ = 1;
    double pixelRatio_ = 1;
    bool hidden_ = false, contextLost_ = false, sideways_ = false;
    int contextGeneration_ = 0;
    SafeInsets insets_; // framebuffer pixels
    RenderScale renderScale_;
    double lastPresent_ = 0;
    std::array<long, kMaxPointers> touches_ = [] {
        std::array<long, kMaxPointers> slots;
        slots.fill(kFree);
        return slots;
    }();
    std::vector<PointerEvent> pending_;
};

} // namespace

std::unique_ptr<Window> OpenWindow(const WindowOptions&) {
    return std::make_unique<BrowserWindow>();
}

} // namespace platform::window
