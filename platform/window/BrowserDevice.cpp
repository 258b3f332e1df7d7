// The device calls in the browser: vibration through navigator.vibrate where the phone has it, the
// screen kept on through the wake-lock call where the browser has it, addresses opened in a new tab
// without access back to the page. Only this file and the window know the page.
#include "platform/window/BrowserDevice.h"

#include "platform/core/Log.h"
#include "platform/core/WebAddress.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, numroll_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

// The lock is dropped by the browser whenever the page is hidden, so it is asked for again on return.
EM_JS(void, numroll_keep_screen_on, (int on), {
    const state = Module['numrollWakeLock'] || (Module['numrollWakeLock'] = {wanted: false, lock: null});
    state.wanted = !!on;
    const request = () => {
        if (!state.wanted || state.lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
        navigator.wakeLock.request('screen').then((lock) => {
            state.lock = lock;
            lock.addEventListener('release', () => { state.lock = null; });
        }).catch((e) => console.warn('numroll: the screen may sleep: ' + e));
    };
    if (!state.listening) {
        state.listening = true;
        document.addEventListener('visibilitychange', request);
    }
    if (state.wanted) request();
    else if (state.lock) state.lock.release();
});

// noopener and noreferrer: the new tab gets no handle back to the game's page.
EM_JS(void, numroll_open_tab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on

namespace platform::window {

namespace {

constexpr int kVibrationMilliseconds = 100;

} // namespace

std::unique_ptr<WindowDevice> OpenDevice(const Window&) {
    return std::make_unique<BrowserDevice>();
}

void BrowserDevice::Vibrate() {
    numroll_vibrate(kVibrationMilliseconds);
}

void BrowserDevice::SetSleepTimeout(int seconds) {
    numroll_keep_screen_on(seconds < 0);
}

void BrowserDevice::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("device: not opening '" + url + "': only http and https addresses are opened");
        return;
    }
    numroll_open_tab(url.c_str());
}

// The browser manages the page's memory; a page does not quit.
void BrowserDevice::UnloadUnusedAssets() {}
void BrowserDevice::CollectGarbage() {}
void BrowserDevice::Quit() {}

} // namespace platform::window
