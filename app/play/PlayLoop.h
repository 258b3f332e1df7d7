#pragma once
// The game on a window, one displayed frame at a time: the device and the speakers of the window's
// platform, the pointer's events as finger actions (each finger its own, as the timeline's are) or as taps
// on a full-screen advert, as many fixed steps of the session as real time asks for with only the last of
// them drawn, and the frame shown. `numroll play` calls it in a loop; the browser page calls it from the
// page's frame callback.
#include "app/play/InputRecord.h"
#include "app/run/Session.h"
#include "app/screen/AdOverlay.h"
#include "app/screen/Screen.h"
#include "platform/window/OpenAlAudio.h"
#include "platform/window/Window.h"
#include "platform/window/WindowDevice.h"

#include <nlohmann/json.hpp>

#include <array>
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

    // One pass: input, then the steps that are due. Returns the seconds until the next step is due when
    // none was (a desktop loop sleeps that long), else 0.
    double Frame();
    // The window asked to close, the game asked to quit, or a timed run is over.
    bool finished() const;

private:
    void Apply(nlohmann::json event);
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
    bool drawThisStep_ = false;
    double last_ = 0, owed_ = 0;
};

} // namespace app
