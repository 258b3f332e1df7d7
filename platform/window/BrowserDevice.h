#pragma once
// The device calls of the game in a browser page (see BrowserDevice.cpp).
#include "platform/window/WindowDevice.h"

namespace platform::window {

class BrowserDevice final : public WindowDevice {
public:
    void Vibrate() override;
    void SetSleepTimeout(int seconds) override; // negative: keep the screen on
    void OpenURL(const std::string& url) override;
    void UnloadUnusedAssets() override;
    void CollectGarbage() override;
    void Quit() override;
};

} // namespace platform::window
