/*
 * Turns the game's device requests into desktop effects through a clock and a launcher that are
 * handed in. Vibrate only records a start time; Shake computes the offset from the time passed
 * since then, so nothing has to be updated per frame. Quit likewise only sets a flag that the
 * owner reads.
 */
#include "platform/window/DesktopDevice.h"

#include "platform/core/Log.h"
#include "platform/core/WebAddress.h"
#include "platform/window/Window.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <thread>

extern char** environ;

namespace platform::window {

std::unique_ptr<WindowDevice> OpenDevice(const Window& window) {
    // The clock keeps a reference to the window, so the window must outlive the device.
    return std::make_unique<DesktopDevice>([&window] { return window.Now(); });
}

DesktopDevice::DesktopDevice(std::function<double()> clock, Launcher launch)
    : clock_(std::move(clock)), launch_(std::move(launch)) {}

void DesktopDevice::Vibrate() {
    Log::Message("device: vibrate");
    shakeStart_ = clock_();
}

void DesktopDevice::SetSleepTimeout(int seconds) {
    Log::Message("device: screen sleep timeout " + std::to_string(seconds));
}

void DesktopDevice::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("device: not opening an address that is not http or https");
        return;
    }
    Log::Message("device: opening " + url + " in the browser");
    if (!launch_({"xdg-open", url})) Log::Error("device: cannot start xdg-open to open the address");
}

void DesktopDevice::Quit() {
    Log::Message("device: quit");
    quit_ = true;
}

Vec2 DesktopDevice::Shake() const {
    const double t = clock_() - shakeStart_;
    // Before the first Vibrate the start time is -1e9, so the elapsed time is far beyond the limit
    // and the offset is zero.
    if (t < 0 || t >= kShakeSeconds) return {0, 0};
    const float fade = float(1 - t / kShakeSeconds);
    const float phase = float(t) * 90;
    // The fade shrinks the swing linearly: halfway, at 0.125 s, it is 0.5, leaving at most 9
    // pixels sideways and 4.5 up or down.
    return {kShakePixels * fade * std::sin(phase), 0.5f * kShakePixels * fade * std::cos(phase * 1.3f)};
}

bool DesktopDevice::SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null; the other pointers borrow the
    // strings of argv, which outlive the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    // Success means the child process was started, not that a browser opened the address.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reaped on the side, so the game never waits for the browser.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace platform::window
