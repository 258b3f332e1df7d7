// The play loop at the display's own rate: a window whose clock ticks at 60, 90, 120 and 144 Hz, or
// unevenly (late frames and a stall), and the ball and the camera as each displayed frame draws them.
#include "app/play/PlayLoop.h"
#include "game/common/NumberedBall.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/DrawnPoses.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using namespace screen_test;
using testing_support::TestWorld;

namespace {

// A window with no pointer whose clock moves on by the next frame length of a script at each poll.
class ClockWindow final : public window::Window {
public:
    explicit ClockWindow(std::vector<double> frames) : frames_(std::move(frames)) { Display::Get(); }
    void PollEvents(std::vector<window::PointerEvent>&) override {
        now_ += frames_[polls_++ % frames_.size()];
    }
    bool closeRequested() const override { return false; }
    // Drawn into the small hidden window: the pictures are not looked at here, only where things are.
    render::Viewport framebuffer() const override { return {0, 0, kWidth, kHeight}; }
    window::ScreenFit fit() const override { return window::FitScreen(kWidth, kHeight); }
    void Present() override {}
    double Now() const override { return now_; }

private:
    std::vector<double> frames_;
    double now_ = 0;
    std::size_t polls_ = 0;
};

struct DrawnFrame {
    double realTime, gameTime;
    float ballZ, cameraZ;
};

// Level 1 played in the window from tap to play, without steering; every displayed frame of the game
// seconds [from, to) after the tap, as drawn.
std::vector<DrawnFrame> PlayStraight(const TestWorld& world, std::vector<double> frames, double from,
                                     double to) {
    app::SimOptions options;
    options.dataDir = world.dataDir() / "paced";
    options.echoLog = false;
    options.scene = "GamePlay";
    app::Session session(options, false);
    ClockWindow window(std::move(frames));
    app::PlayLoop loop(session, window, Display::Get().screen());
    Engine& engine = session.engine();
    std::vector<DrawnFrame> seen;
    std::optional<double> tapped;
    auto& point = engine.System<render::RenderPoint>();
    const auto draw = point.draw;
    point.draw = [&] {
        draw();
        if (!tapped || engine.time() < *tapped + from || engine.time() >= *tapped + to) return;
        const Transform* ball = nullptr;
        for (const game::NumberedBall* b : engine.FindObjectsOfType<game::NumberedBall>())
            if (b->IsPlayer) ball = &b->transform();
        const DrawnPoses& drawn = engine.System<DrawnPoses>();
        const CameraPose camera = CameraBrain::DrawnPose(*Camera::main(), &drawn);
        seen.push_back({engine.realTime(), engine.time(), drawn.Position(*ball).z, camera.position.z});
    };
    while (engine.time() < (tapped ? *tapped + to : 60.0) && engine.realTime() < 60) {
        if (!tapped && engine.time() >= 0.3) {
            session.RunAction({{"action", "click"}, {"button", "TapToPlayButton"}});
            tapped = engine.time();
        }
        (void)loop.Frame();
    }
    point.draw = draw;
    return seen;
}

// Each displayed frame's advance per second of the frame: all within `tolerance` of their mean, and none
// standing still.
void ExpectSteady(const std::vector<DrawnFrame>& frames, float DrawnFrame::*coordinate, const char* what) {
    std::vector<double> speeds;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const double advance = frames[i].*coordinate - frames[i - 1].*coordinate;
        EXPECT_GT(advance, 0) << what << " stands still in the frame at " << frames[i].realTime << " s";
        speeds.push_back(advance / (frames[i].gameTime - frames[i - 1].gameTime));
    }
    ASSERT_GT(speeds.size(), 30u);
    const double mean = std::accumulate(speeds.begin(), speeds.end(), 0.0) / double(speeds.size());
    for (std::size_t i = 0; i < speeds.size(); ++i)
        EXPECT_NEAR(speeds[i], mean, 0.1 * mean)
            << what << " in the frame at " << frames[i + 1].realTime << " s moves unevenly";
}

struct Rate {
    const char* name;
    std::vector<double> frames;
};

std::vector<Rate> Rates() {
    std::vector<double> uneven(40, 1.0 / 60);
    uneven[5] = uneven[19] = uneven[31] = 2.0 / 60; // late frames
    uneven[12] = 1.0 / 240;                         // an early one
    uneven[25] = 0.35;                              // a stall, caught up only in part
    return {{"60 Hz", {1.0 / 60}},
            {"90 Hz", {1.0 / 90}},
            {"120 Hz", {1.0 / 120}},
            {"144 Hz", {1.0 / 144}},
            {"uneven", uneven}};
}

TEST(PlayPacing, BallAndCameraAdvanceSteadilyInEveryDisplayedFrameAtEveryRate) {
    for (const Rate& rate : Rates()) {
        SCOPED_TRACE(rate.name);
        TestWorld world;
        // From the first merge, which makes the ball faster, on along the straight.
        const std::vector<DrawnFrame> frames = PlayStraight(world, rate.frames, 1.0, 2.4);
        ExpectSteady(frames, &DrawnFrame::ballZ, "the ball");
        ExpectSteady(frames, &DrawnFrame::cameraZ, "the camera");
    }
}

} // namespace
