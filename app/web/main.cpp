// numroll-web: the game in a browser page. The page's frame callback steps the session with the real
// clock and draws it through WebGL2; page.js reads the report and the buttons' places through the
// functions exported below.
#include "app/play/PlayLoop.h"
#include "app/run/Session.h"
#include "app/screen/Screen.h"
#include "content/readers/LookFile.h"
#include "platform/core/Log.h"
#include "platform/services/ServicesSystem.h"
#include "platform/store/Store.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/upload/Uplink.h"
#include "platform/window/Window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

// clang-format off
EM_JS(void, numroll_page_ready, (), { window.numroll.ready = true; });
EM_JS(void, numroll_page_first_frame, (), { Module['numrollFirstFrame'](); });
EM_JS(void, numroll_page_failed, (const char* what), { Module['onAbort'](UTF8ToString(what)); });
// Settings over config.json kept by this origin in localStorage under "numroll.config", a JSON object of
// KEY: VALUE (a staging build's collector, a test's): written into `out` (`size` bytes with the end) as
// KEY=VALUE lines, or their length in bytes when `out` is null. Checked like --config.
EM_JS(int, numroll_page_config, (char* out, int size), {
    let text = "";
    try {
        const settings = JSON.parse(localStorage.getItem("numroll.config") || "{}");
        for (const key of Object.keys(settings)) text += key + "=" + String(settings[key]) + "\n";
    } catch (e) {
        console.warn("numroll: localStorage numroll.config is not a JSON object: " + e);
    }
    if (!out) return lengthBytesUTF8(text);
    stringToUTF8(text, out, size);
    return 0;
});
// clang-format on

namespace {

// The page's data folder (IndexedDB behind it) and content folder, as page.js and scripts/web lay them.
constexpr const char* kDataDir = "/data";
constexpr const char* kContentDir = "/content";
constexpr const char* kFontFile = "/content/font.ttf";
// Telemetry in the page goes to the console and a ring of the last 500 to 1,000 lines.
constexpr std::size_t kTelemetryRingLines = 500;
constexpr double kFrameTime = 1.0 / 60;

struct Page {
    explicit Page(const app::SimOptions& options)
        : session(options, false), window(platform::window::OpenWindow({})),
          screen(app::LoadLook(kContentDir), kFontFile), loop(session, *window, screen) {}
    app::Session session;
    std::unique_ptr<platform::window::Window> window;
    app::Screen screen;
    app::PlayLoop loop;
    bool shown = false;
    std::string reply;
    // The level number as players see it when the page started: a greater one means a level completed.
    int levelAtStart = 0;
};

constexpr const char* kLevelKey = "CurrentLevelNo";

Page* page = nullptr;

std::vector<std::string> PageConfig() {
    std::string text(std::size_t(numroll_page_config(nullptr, 0)), '\0');
    numroll_page_config(text.data(), int(text.size()) + 1);
    std::vector<std::string> settings;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        settings.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return settings;
}

platform::upload::Uplink* PageUplink() {
    if (!page) return nullptr;
    return dynamic_cast<platform::upload::Uplink*>(
        page->session.engine().System<platform::services::ServicesSystem>().local().uplink());
}

// The loading state ends with the first frame on screen (a pass that took no step shows none).
void Frame() {
    if (page->loop.Frame() == 0 && !page->shown) {
        page->shown = true;
        numroll_page_first_frame();
    }
}

} // namespace

extern "C" {

// What the running scene reports, as JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* numroll_report() {
    page->reply = page->session.Report().dump();
    return page->reply.c_str();
}

// Saves what the store holds but has not saved yet (the page is about to go away or out of sight).
EMSCRIPTEN_KEEPALIVE void numroll_save() {
    if (page) platform::Store::Current().Flush();
    if (platform::upload::Uplink* uplink = PageUplink()) uplink->Flush();
}

// The batches that wait for a collector, as beacons for the page to send as it is hidden:
// [{"url":…,"body":…}] (valid until the next call), each body within sendBeacon's 64 KiB.
EMSCRIPTEN_KEEPALIVE const char* numroll_upload_beacons() {
    nlohmann::json beacons = nlohmann::json::array();
    if (platform::upload::Uplink* uplink = PageUplink())
        for (const platform::upload::HttpRequest& beacon : uplink->Beacons(60 * 1024))
            beacons.push_back({{"url", beacon.url}, {"body", beacon.body}});
    page->reply = beacons.dump();
    return page->reply.c_str();
}

// Whether the player has completed a level since the page started (page.js then asks the browser to keep
// the page's storage).
EMSCRIPTEN_KEEPALIVE int numroll_level_completed() {
    return page && platform::Store::Current().GetInt(kLevelKey, 1) > page->levelAtStart;
}

namespace {
// A point of the game screen in CSS pixels from the page's top left.
platform::Vec2 ToPage(platform::Vec2 game) {
    const platform::Vec2 at =
        platform::window::ToFramebuffer(game, page->window->framebuffer().height, page->window->fit());
    return at / float(emscripten_get_device_pixel_ratio());
}
} // namespace

// Where a tap clicks the active button of that name: {"x":…,"y":…} in CSS pixels from the page's top
// left, with the button's drawn edges (`left`, `top`, `right`, `bottom`), or null when no tap can click it.
EMSCRIPTEN_KEEPALIVE const char* numroll_button_centre(const char* name) {
    page->reply = "null";
    platform::UiSystem& ui = platform::UiSystem::Get();
    platform::Button* button = ui.FindClickable(name);
    const auto place = button ? platform::PlaceOnScreen(button->gameObject()) : std::nullopt;
    if (!place || ui.HitTest(place->rect.center()) != button) return page->reply.c_str();
    const platform::Vec2 at = ToPage(place->rect.center());
    const platform::Vec2 topLeft = ToPage({place->rect.min.x, place->rect.max.y});
    const platform::Vec2 bottomRight = ToPage({place->rect.max.x, place->rect.min.y});
    page->reply = nlohmann::json{{"x", at.x},
                                 {"y", at.y},
                                 {"left", topLeft.x},
                                 {"top", topLeft.y},
                                 {"right", bottomRight.x},
                                 {"bottom", bottomRight.y}}
                      .dump();
    return page->reply.c_str();
}

// The game screen as the page shows it: its `size` and `safe` insets in game pixels, the `viewport` it is
// drawn in, in CSS pixels from the page's top left, and the `worldScale` its 3D world is drawn at.
EMSCRIPTEN_KEEPALIVE const char* numroll_screen() {
    const platform::window::ScreenFit fit = page->window->fit();
    const platform::SafeInsets& s = fit.shape.safe;
    const platform::Vec2 topLeft = ToPage({0, fit.shape.size.y}), bottomRight = ToPage({fit.shape.size.x, 0});
    page->reply =
        nlohmann::json{
            {"size", {fit.shape.size.x, fit.shape.size.y}},
            {"safe", {{"left", s.left}, {"right", s.right}, {"bottom", s.bottom}, {"top", s.top}}},
            {"viewport",
             {{"left", topLeft.x}, {"top", topLeft.y}, {"right", bottomRight.x}, {"bottom", bottomRight.y}}},
            {"worldScale", page->window->worldScale()}}
            .dump();
    return page->reply.c_str();
}
}

int main() {
    try {
        app::SimOptions options;
        options.dataDir = kDataDir;
        options.contentDir = kContentDir;
        options.telemetryRingLines = kTelemetryRingLines;
        options.frameTime = kFrameTime;
        options.configOverrides = PageConfig();
        page = new Page(options);
        page->levelAtStart = platform::Store::Current().GetInt(kLevelKey, 1);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("numroll: the game cannot start: ") + e.what());
        numroll_page_failed(e.what());
        return 1;
    }
    numroll_page_ready();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
