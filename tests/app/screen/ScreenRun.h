#pragma once
// Runs the game as `numroll shot` does and hands each wanted frame, with the engine as it stood when
// the frame was drawn, to the test: what a player would see, in a small picture that a software
// renderer draws quickly. Needs a display (the tests run under xvfb-run).
#include "app/LookFile.h"
#include "app/Screen.h"
#include "app/Session.h"
#include "content/Game.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/RenderPoint.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace screen_test {

using namespace platform;

// The picture's size: half the default portrait screen each way.
inline constexpr int kWidth = 540, kHeight = 960;

class Display {
public:
    static Display& Get() {
        static Display display;
        return display;
    }
    app::Screen& screen() { return *screen_; }
    render::FrameTarget& target() { return *target_; }

private:
    Display()
        : window_(window::OpenWindow({"numroll test", 64, 64, false})),
          target_(std::make_unique<render::FrameTarget>(kWidth, kHeight)),
          screen_(std::make_unique<app::Screen>(app::LoadLook(content::BuiltInContentDir()),
                                                render::DefaultFontFile())) {}
    std::unique_ptr<window::Window> window_;
    std::unique_ptr<render::FrameTarget> target_;
    std::unique_ptr<app::Screen> screen_;
};

using FrameCheck = std::function<void(Engine& engine, const render::Picture& picture)>;

// Plays the run and calls `check` on the first frame at or after each time; returns the summary.
inline nlohmann::json Film(const app::SimOptions& options,
                           std::vector<std::pair<double, FrameCheck>> frames) {
    Display& d = Display::Get();
    app::Session session(options, false);
    std::size_t next = 0;
    auto& point = session.engine().System<render::RenderPoint>();
    point.draw = [&] {
        Engine& e = session.engine();
        if (next >= frames.size() || e.unscaledTime() + 1e-9 < frames[next].first) return;
        d.screen().Gather(e);
        d.target().Bind();
        const render::Viewport full{0, 0, kWidth, kHeight};
        d.screen().Draw(full, full);
        const render::Picture picture = d.target().Read();
        if (const char* dir = std::getenv("NUMROLL_TEST_PICTURES"))
            render::WritePng(picture, std::filesystem::path(dir) / (std::to_string(e.frameCount()) + ".png"));
        frames[next++].second(e, picture);
    };
    while (!session.finished())
        session.Step(options.frameTime);
    point.draw = nullptr;
    EXPECT_EQ(next, frames.size()) << "every wanted frame was drawn";
    return session.Finish();
}

struct Rgb {
    int r, g, b;
};
inline Rgb Hex(unsigned rgb) {
    return {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
}

// A rectangle of the default screen (pixels from the bottom left) as the picture's pixel bounds.
struct PixelBox {
    int x0, y0, x1, y1; // from the top left, exclusive ends
};
inline PixelBox ToPixels(Vec2 min, Vec2 max) {
    const float sx = float(kWidth) / 1080, sy = float(kHeight) / 1920;
    return {std::max(0, int(min.x * sx)), std::max(0, int((1920 - max.y) * sy)),
            std::min(kWidth, int(max.x * sx + 0.5f)), std::min(kHeight, int((1920 - min.y) * sy + 0.5f))};
}
inline std::optional<PixelBox> BoxOf(const Engine& e, const char* name) {
    const GameObject* o = e.Find(name);
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    const auto placed = PlaceOnScreen(*o);
    if (!placed) return std::nullopt;
    return ToPixels(placed->rect.min, placed->rect.max);
}

// The share of the box's pixels within `tolerance` of a colour on every channel.
inline double ShareNear(const render::Picture& p, const PixelBox& box, Rgb color, int tolerance = 24) {
    int near = 0, all = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const std::uint8_t* px = p.at(x, y);
            ++all;
            near += std::abs(px[0] - color.r) <= tolerance && std::abs(px[1] - color.g) <= tolerance &&
                    std::abs(px[2] - color.b) <= tolerance;
        }
    return all ? double(near) / all : 0;
}

// The share of the box's pixels of the same hue as `color`, whatever their light: each channel over the
// brightest channel within `tolerance` of the colour's own.
inline double ShareOfHue(const render::Picture& p, const PixelBox& box, Rgb color, float tolerance = 0.2f) {
    const float top = float(std::max({color.r, color.g, color.b, 1}));
    const float want[3] = {float(color.r) / top, float(color.g) / top, float(color.b) / top};
    int near = 0, all = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const std::uint8_t* px = p.at(x, y);
            const float m = float(std::max({px[0], px[1], px[2], std::uint8_t(1)}));
            bool same = m > 40;
            for (int c = 0; c < 3; ++c)
                same = same && std::abs(float(px[c]) / m - want[c]) <= tolerance;
            near += same;
            ++all;
        }
    return all ? double(near) / all : 0;
}

} // namespace screen_test
