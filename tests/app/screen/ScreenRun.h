#pragma once
// Runs the game as `numroll shot` does and hands each wanted frame, with the engine as it stood when
// the frame was drawn, to the test: what a player would see, in a small picture that a software
// renderer draws quickly. Needs a display (the tests run under xvfb-run).
#include "app/run/Session.h"
#include "app/screen/Screen.h"
#include "content/Game.h"
#include "content/readers/LookFile.h"
#include "platform/camera/Camera.h"
#include "platform/core/Visuals.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/RenderPoint.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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

// Draws the scene as it stands now into a picture.
inline render::Picture DrawNow(const Engine& engine) {
    Display& d = Display::Get();
    d.screen().Gather(engine);
    d.target().Bind();
    const render::Viewport full{0, 0, kWidth, kHeight};
    d.screen().Draw(full, full);
    return d.target().Read();
}

// Draws the scene again with each component of `changes` (renderers, texts, images) switched on or off as
// given, then puts each back as it was: the picture a player would have seen otherwise, to compare with
// the one drawn.
inline render::Picture DrawChanged(const Engine& engine,
                                   const std::vector<std::pair<Component*, bool>>& changes) {
    std::vector<std::pair<Component*, bool>> before;
    for (const auto& [component, on] : changes) {
        before.emplace_back(component, component->enabled());
        component->SetEnabled(on);
    }
    render::Picture picture = DrawNow(engine);
    for (const auto& [component, on] : before)
        component->SetEnabled(on);
    return picture;
}
template <class C> render::Picture DrawWithout(const Engine& engine, const std::vector<C*>& components) {
    std::vector<std::pair<Component*, bool>> off;
    for (C* c : components)
        off.emplace_back(c, false);
    return DrawChanged(engine, off);
}

// The renderers of an object and of everything under it.
inline std::vector<MeshRenderer*> RenderersOf(const Engine& e, const GameObject& root) {
    std::vector<MeshRenderer*> found;
    for (MeshRenderer* r : e.FindObjectsOfType<MeshRenderer>())
        for (const Transform* t = &r->transform(); t; t = t->parent())
            if (t == &root.transform()) {
                found.push_back(r);
                break;
            }
    return found;
}

using FrameCheck = std::function<void(Engine& engine, const render::Picture& picture)>;

// Plays the run and calls `check` on the first frame at or after each time; returns the summary.
inline nlohmann::json Film(const app::SimOptions& options,
                           std::vector<std::pair<double, FrameCheck>> frames) {
    app::Session session(options, false);
    std::size_t next = 0;
    auto& point = session.engine().System<render::RenderPoint>();
    point.draw = [&] {
        Engine& e = session.engine();
        if (next >= frames.size() || e.unscaledTime() + 1e-9 < frames[next].first) return;
        const render::Picture picture = DrawNow(e);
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

// The shipped effects' deep water colour (effects.json) and the water's level at rest.
inline const Rgb kDeepWater = Hex(0x12508E);
inline constexpr float kWaterLevel = -2.5f;

// A run of level row 4 whose ball goes off the right edge once the curve has lifted the width limit: the
// run's first failure, so no advert covers the reloaded track where the splash spreads. Its timeline and
// data folder go in `dir`.
inline app::SimOptions EdgeFailureRun(const std::filesystem::path& dir, double seconds) {
    std::filesystem::create_directories(dir);
    const auto timeline = dir / "edge.json";
    std::ofstream(timeline) << R"({"events": [
      {"t": 0.5, "action": "click", "button": "TapToPlayButton"},
      {"t": 3.0, "action": "finger_down", "finger": 0, "x": 540, "y": 500},
      {"t": 3.6, "action": "finger_move", "finger": 0, "x": 1080, "y": 500}]})";
    app::SimOptions o;
    o.scene = "GamePlay";
    o.level = 4;
    o.timeline = timeline;
    o.seconds = seconds;
    o.dataDir = dir / "run";
    o.echoLog = false;
    return o;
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
// The box of `halfSide` metres around a world point as the main camera sees it, in pixels of a picture
// `pictureHeight` high where the game's screen was drawn at `screen` (by default the whole test picture).
inline PixelBox BoxAround(Vec3 world, float halfSide, render::Viewport screen = {0, 0, kWidth, kHeight},
                          int pictureHeight = kHeight) {
    const Camera& camera = *Camera::main();
    const Vec3 c = camera.WorldToScreenPoint(world);
    const Vec3 side = camera.WorldToScreenPoint(world + Vec3(halfSide, 0, 0));
    const float scale = float(screen.width) / Camera::kDefaultScreenSize.x;
    const float r = std::max(2.0f, std::abs(side.x - c.x) * scale);
    const float x = float(screen.x) + c.x * scale, y = float(pictureHeight - screen.y) - c.y * scale;
    const int top = pictureHeight - screen.y - screen.height, bottom = pictureHeight - screen.y;
    const PixelBox box{std::max(screen.x, int(x - r)), std::max(top, int(y - r)),
                       std::min(screen.x + screen.width, int(x + r)), std::min(bottom, int(y + r))};
    EXPECT_TRUE(c.z > 0 && box.x0 < box.x1 && box.y0 < box.y1) << "in view: " << c.x << ", " << c.y;
    return box;
}
inline std::optional<PixelBox> BoxOf(const Engine& e, const char* name) {
    const GameObject* o = e.Find(name);
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    const auto placed = PlaceOnScreen(*o);
    if (!placed) return std::nullopt;
    return ToPixels(placed->rect.min, placed->rect.max);
}

// Where a box mesh (the unit cube under `t`) falls in the picture through the main camera, clipped to
// the picture; none when any corner is behind the camera or nothing of it is inside.
inline std::optional<PixelBox> ProjectedBox(const Transform& t) {
    const Camera* camera = Camera::main();
    const float s = float(kWidth) / 1080;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
        const Vec3 at = camera->WorldToScreenPoint(t.TransformPoint(local));
        if (at.z <= 0) return std::nullopt;
        x0 = std::min(x0, at.x * s), x1 = std::max(x1, at.x * s);
        y0 = std::min(y0, (1920 - at.y) * s), y1 = std::max(y1, (1920 - at.y) * s);
    }
    const PixelBox box{std::max(0, int(x0)), std::max(0, int(y0)), std::min(kWidth, int(x1 + 1)),
                       std::min(kHeight, int(y1 + 1))};
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return std::nullopt;
    return box;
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

// The share of the box's pixels that differ between two pictures by more than `tolerance` on a channel.
inline double ShareChanged(const render::Picture& a, const render::Picture& b, const PixelBox& box,
                           int tolerance = 16) {
    int changed = 0, all = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const std::uint8_t *pa = a.at(x, y), *pb = b.at(x, y);
            ++all;
            changed += std::abs(pa[0] - pb[0]) > tolerance || std::abs(pa[1] - pb[1]) > tolerance ||
                       std::abs(pa[2] - pb[2]) > tolerance;
        }
    return all ? double(changed) / all : 0;
}
inline constexpr PixelBox kWholePicture{0, 0, kWidth, kHeight};

// The share of the picture (within a box) that changes when the object and what is under it are not
// drawn: how much of the screen it covers.
inline double Covers(const Engine& e, const render::Picture& seen, const GameObject& object,
                     const PixelBox& within = kWholePicture) {
    return ShareChanged(seen, DrawWithout(e, RenderersOf(e, object)), within);
}

// The smallest box around the pixels of `within` that differ between two pictures; none when none do.
inline std::optional<PixelBox> ChangedBox(const render::Picture& a, const render::Picture& b,
                                          const PixelBox& within, int tolerance = 16) {
    std::optional<PixelBox> box;
    for (int y = within.y0; y < within.y1; ++y)
        for (int x = within.x0; x < within.x1; ++x) {
            const std::uint8_t *pa = a.at(x, y), *pb = b.at(x, y);
            if (std::abs(pa[0] - pb[0]) <= tolerance && std::abs(pa[1] - pb[1]) <= tolerance &&
                std::abs(pa[2] - pb[2]) <= tolerance)
                continue;
            box = box ? PixelBox{std::min(box->x0, x), std::min(box->y0, y), std::max(box->x1, x + 1),
                                 std::max(box->y1, y + 1)}
                      : PixelBox{x, y, x + 1, y + 1};
        }
    return box;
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
