#pragma once
// The game's device calls on a desktop: a vibration shakes the screen briefly, the privacy link opens in
// the system's browser, and every call is one log line. Only http and https addresses are opened, and
// through xdg-open with the address as its argument, never through a shell.
#include "platform/window/WindowDevice.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::window {

class DesktopDevice final : public WindowDevice {
public:
    static constexpr double kShakeSeconds = 0.25;
    static constexpr float kShakePixels = 18; // of the default screen

    // Starts a program from its arguments (argv[0] is looked up on PATH); false when it cannot.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    // `clock`: seconds of real time, for the shake. `launch`: how xdg-open is started.
    DesktopDevice(std::function<double()> clock, Launcher launch = SpawnDetached);

    void Vibrate() override;
    void SetSleepTimeout(int seconds) override;
    void OpenURL(const std::string& url) override;
    void UnloadUnusedAssets() override {}
    void CollectGarbage() override {}
    void Quit() override;

    Vec2 Shake() const override;
    bool quitRequested() const override { return quit_; }

    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    std::function<double()> clock_;
    Launcher launch_;
    double shakeStart_ = -1e9;
    bool quit_ = false;
};

} // namespace platform::window
