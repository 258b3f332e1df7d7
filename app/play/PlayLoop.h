#pragma once
// The game on a window, one displayed frame at a time: the device and the speakers of the window's
// platform, the pointer's events as finger actions (each finger its own, as the timeline's are) or as taps
// on a full-screen advert, one frame of the session as long as the real time since the last (in whole
// microseconds, at most kMaxCatchUp after a stall), drawn and shown. The display's own rate sets the pace
// (the window's swap interval, the page's animation frames); the fixed physics steps fall between frames
// as real time asks, and what is drawn is interpolated between them. `numroll play` calls it in a loop;
// the browser page calls it from the page's frame callback.
#include "app/play/InputRecord.h"
#include "app/run/Session.h"
#include "app/screen/AdOverlay.h"
#include "app/screen/Screen.h"
#include "platform/window/OpenAlAudio.h"
#include "platform/window/Window.h"
#include "platform/window/WindowDevice.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class PlayLoop {
public:
    // `record`, when given, receives every action the player made, with its time. When the session's
    // options give seconds, the run ends after them.
    PlayLoop(Session& session, platform::window::Window& window, Screen& screen,
             InputRecord* record = nullptr);
    ~PlayLoop();
    PlayLoop(const PlayLoop&) = delete;
    PlayLoop& operator=(const PlayLoop&) = delete;

    // The longest stretch of real time one displayed frame may catch up: a window that was paused or
    // dragged (or a page that was hidden) goes on where it was instead of jumping.
    static constexpr std::int32_t kMaxCatchUp = 100'000; // microseconds
    // The shortest frame: a loop that is not held to a display (a window without vsync) waits out the rest.
    static constexpr std::int32_t kShortestFrame = 4'000;

    // One pass: input, then one frame of the session, drawn and shown. Returns the seconds to wait when it
    // is too soon for a frame (a desktop loop sleeps that long), else 0.
    double Frame();
    // The window asked to close, the game asked to quit, or a timed run is over.
    bool finished() const;

private:
    void Apply(nlohmann::json event);
    // A finger goes to the game typed; a recording gets its timeline text.
    void Finger(const platform::FingerEvent& event);
    void FollowScreen();
    void Pointer(const platform::window::PointerEvent& e);
    void FlushMove(int finger);
    bool timeUp() const;

    Session& session_;
    platform::window::Window& window_;
    Screen& screen_;
    InputRecord* record_;
    platform::window::WindowDevice* device_;
    platform::window::OpenAlAudio* speakers_;
    AdOverlay adverts_;
    std::vector<platform::window::PointerEvent> events_;
    // Per finger: down in the game (not on an advert), and its last move not yet handed on.
    std::array<bool, platform::window::kMaxPointers> down_{};
    std::array<std::optional<platform::Vec2>, platform::window::kMaxPointers> moved_{};
    int contextGeneration_ = 0; // of the GL context the screen's GPU objects were made in
    std::int64_t last_ = 0;     // the real clock at the last frame, microseconds
};

} // namespace app
