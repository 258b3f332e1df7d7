// The water in a real desktop window: the frames the play loop shows, read back from the window's own
// framebuffer just before they are presented, letterboxed in a window of another shape than the game's.
#include "app/play/PlayLoop.h"
#include "content/Game.h"
#include "content/readers/LookFile.h"
#include "platform/camera/Camera.h"
#include "platform/water/WaterSurface.h"
#include "platform/water/WaterWorld.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace screen_test;

namespace {

// The desktop window, with each frame read back before it is shown.
class WatchedWindow final : public window::Window {
public:
    using Watcher = std::function<void(const render::Picture&)>;
    explicit WatchedWindow(const window::WindowOptions& options) : window_(window::OpenWindow(options)) {}
    void Watch(Watcher watch) { watch_ = std::move(watch); }

    void PollEvents(std::vector<window::PointerEvent>& out) override { window_->PollEvents(out); }
    bool closeRequested() const override { return window_->closeRequested(); }
    render::Viewport framebuffer() const override { return window_->framebuffer(); }
    window::ScreenFit fit() const override { return window_->fit(); }
    void Present() override {
        if (watch_) watch_(Read());
        window_->Present();
    }
    double Now() const override { return window_->Now(); }

    // The frame drawn so far into the window's back buffer.
    render::Picture Read() const {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return render::ReadPixels(framebuffer().width, framebuffer().height);
    }

private:
    std::unique_ptr<window::Window> window_;
    Watcher watch_;
};

TEST(PlayWindow, ShowsTheWaterBesideTheTrackAndRingsWhereTheBallWentOffTheEdge) {
    testing_support::TestWorld world;
    const app::SimOptions o = EdgeFailureRun(world.dataDir(), 5.8);

    // Wider than the game's screen, so bars stand either side of it.
    WatchedWindow window({"numroll window test", 600, 720, true});
    app::Session session(o, false);
    app::Screen screen(app::LoadLook(content::BuiltInContentDir()), render::DefaultFontFile());
    Engine& e = session.engine();
    bool sawWater = false, sawRings = false;
    const auto around = [&](Vec3 world, float halfSide) {
        return BoxAround(world, halfSide, window.viewport(), window.framebuffer().height);
    };
    window.Watch([&](const render::Picture& shown) {
        if (const char* dir = std::getenv("NUMROLL_TEST_PICTURES"))
            render::WritePng(shown, std::filesystem::path(dir) /
                                        ("window_" + std::to_string(e.frameCount()) + ".png"));
        if (!sawWater && e.unscaledTime() >= 1) {
            sawWater = true;
            const float z = Camera::main()->transform().position().z + 24;
            EXPECT_GT(ShareOfHue(shown, around({-6, kWaterLevel, z}, 0.8f), kDeepWater, 0.35f), 0.5)
                << "blue water left of the track";
            EXPECT_GT(ShareOfHue(shown, around({6, kWaterLevel, z}, 0.8f), kDeepWater, 0.35f), 0.5)
                << "and right of it";
            const render::Viewport v = window.viewport();
            ASSERT_GT(v.x, 0) << "the window is wider than the game's screen";
            EXPECT_EQ(ShareNear(shown, {0, 0, v.x, shown.height}, {0, 0, 0}, 0), 1.0) << "a black bar left";
            EXPECT_EQ(ShareNear(shown, {v.x + v.width, 0, shown.width, shown.height}, {0, 0, 0}, 0), 1.0)
                << "and right: the water stays inside the game's screen";
        }
        water::RippleSlots& ripples = e.System<water::WaterWorld>().ripples;
        if (sawRings || ripples.LiveCount(e.time()) != 1) return;
        const water::Ripple ripple = ripples.slot(0);
        const float age = float(e.time() - ripple.startTime);
        if (age < 0.8f) return;
        sawRings = true;
        // The same frame drawn again into the window, with the ripple and without it.
        const auto& surface = *e.System<water::WaterWorld>().surface();
        const float reach = surface.rippleSpeed * age + 2 * surface.rippleLength;
        const PixelBox splash = around({ripple.centre.x, kWaterLevel, ripple.centre.y}, reach);
        const PixelBox across = around({-ripple.centre.x - 4, kWaterLevel, ripple.centre.y}, reach);
        auto draw = [&] {
            screen.Gather(e);
            screen.Draw(window.framebuffer(), window.viewport());
            return window.Read();
        };
        const render::Picture ringed = draw();
        const water::RippleSlots kept = ripples;
        ripples.Clear();
        const render::Picture calm = draw();
        ripples = kept;
        EXPECT_GT(ShareChanged(ringed, calm, splash, 12), 0.05) << age << " s after the splash";
        // Calm water has a program of its own, which may round a pixel one step apart.
        EXPECT_EQ(ShareChanged(ringed, calm, across, 2), 0) << "the rest of the water is as it was";
    });
    {
        app::PlayLoop loop(session, window, screen);
        while (!loop.finished())
            if (const double wait = loop.Frame(); wait > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    EXPECT_TRUE(sawWater) << "a frame was shown after a second";
    EXPECT_TRUE(sawRings) << "a frame was shown after the ball went into the water";
    const nlohmann::json summary = session.Finish();
    ASSERT_EQ(summary["report"]["failures"].size(), 1u);
    EXPECT_EQ(summary["report"]["failures"][0]["cause"], "OutOfBoundary");
}

} // namespace
