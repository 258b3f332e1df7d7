// The play loop at the display's own rate: a window whose clock ticks at 60, 90, 120 and 144 Hz, or
// unevenly (late frames and a stall), and the ball, the camera and the endless chain as each displayed
// frame draws them.
#include "app/play/PlayLoop.h"
#include "game/common/NumberedBall.h"
#include "game/infinity/SnakeFollower.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/DrawnPoses.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/TestWorld.h"

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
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

// Where the drawn camera shows a world point: pixels of the default screen, from the bottom left.
Vec2 ScreenPointOf(const CameraPose& camera, Vec3 world) {
    const Vec3 local = glm::inverse(camera.rotation) * (world - camera.position);
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const Vec2 size = Camera::kDefaultScreenSize;
    return {(local.x / (local.z * tanHalf * size.x / size.y) + 1) * 0.5f * size.x,
            (local.y / (local.z * tanHalf) + 1) * 0.5f * size.y};
}

struct DrawnFrame {
    double realTime, gameTime;
    float ballZ, cameraZ;
    Vec3 ball;
    CameraPose camera;
    std::vector<std::pair<const Transform*, Vec2>> chain; // each endless chain part and where it shows
};

// A scene played in the window on a scripted clock: `before(engine)` runs before each frame and says
// whether to play it; `drawn(engine)` runs after each frame is drawn.
template <class Before, class Drawn>
void PlayInWindow(const TestWorld& world, const char* folder, const char* scene, std::vector<double> frames,
                  Before&& before, Drawn&& drawn) {
    app::SimOptions options;
    options.dataDir = world.dataDir() / folder;
    options.echoLog = false;
    options.scene = scene;
    app::Session session(options, false);
    ClockWindow window(std::move(frames));
    app::PlayLoop loop(session, window, Display::Get().screen());
    Engine& engine = session.engine();
    auto& point = engine.System<render::RenderPoint>();
    const auto draw = point.draw;
    point.draw = [&] {
        draw();
        drawn(engine);
    };
    while (before(session, engine))
        (void)loop.Frame();
    point.draw = draw;
}

// What a displayed frame shows of `ball` and the camera.
DrawnFrame FrameOf(Engine& engine, const Transform& ball) {
    const DrawnPoses& drawn = engine.System<DrawnPoses>();
    const CameraPose camera = CameraBrain::DrawnPose(*Camera::main(), &drawn);
    const Vec3 at = drawn.Position(ball);
    return {engine.realTime(), engine.time(), at.z, camera.position.z, at, camera, {}};
}

// A scene ("GamePlay": level 1, "InfiniteMode": the endless run) played in the window from tap to play,
// without steering; every displayed frame of the game seconds [from, to) after the tap, as drawn.
std::vector<DrawnFrame> PlayStraight(const TestWorld& world, const char* scene, std::vector<double> frames,
                                     double from, double to) {
    std::vector<DrawnFrame> seen;
    std::optional<double> tapped;
    const auto before = [&](app::Session& session, Engine& engine) {
        if (engine.time() >= (tapped ? *tapped + to : 60.0) || engine.realTime() >= 60) return false;
        if (!tapped && engine.time() >= 0.3) {
            session.RunAction({{"action", "click"}, {"button", "TapToPlayButton"}});
            tapped = engine.time();
        }
        return true;
    };
    const auto drawn = [&](Engine& engine) {
        if (!tapped || engine.time() < *tapped + from || engine.time() >= *tapped + to) return;
        const Transform* ball = nullptr;
        for (const game::NumberedBall* b : engine.FindObjectsOfType<game::NumberedBall>())
            if (b->IsPlayer) ball = &b->transform();
        DrawnFrame& frame = seen.emplace_back(FrameOf(engine, *ball));
        if (const auto* chain = engine.FindObjectOfType<game::SnakeFollower>())
            for (std::size_t i = 1; i < chain->bodyParts.size(); ++i) {
                const Transform& part = *chain->bodyParts[i];
                frame.chain.emplace_back(
                    &part, ScreenPointOf(frame.camera, engine.System<DrawnPoses>().Position(part)));
            }
    };
    PlayInWindow(world, "paced", scene, std::move(frames), before, drawn);
    return seen;
}

// Level 1 played in the window from tap to play, its ball put 3 m short of the finish volume with a
// number of 16: every displayed frame of the hand-off's move to the end point, from `from` to `to`
// seconds after the finish volume took the ball.
std::vector<DrawnFrame> PlayIntoTheFinish(const TestWorld& world, std::vector<double> frames, double from,
                                          double to) {
    std::vector<DrawnFrame> seen;
    std::optional<double> handedOff;
    const game::BallController* ball = nullptr;
    const auto before = [&](app::Session& session, Engine& engine) {
        if ((handedOff && engine.time() >= *handedOff + to) || engine.realTime() >= 30) return false;
        if (!ball && engine.time() >= 0.3) {
            session.RunAction({{"action", "click"}, {"button", "TapToPlayButton"}});
            ball = engine.FindObjectOfType<game::BallController>();
            const GameObject* finish = nullptr;
            for (const Transform* part : game::GameManager::Instance->CurrentLevel->transform().children())
                if (part->gameObject().name == "Finish") finish = &part->gameObject();
            EXPECT_TRUE(ball && finish);
            if (!ball || !finish) return false;
            ball->_BallPhysics->NewBallData(16, 3);
            game::BallController& player = *engine.FindObjectOfType<game::BallController>();
            player.transform().SetPosition(finish->transform().position() + Vec3(0, 0.5f, -3));
        }
        if (ball && !handedOff && !ball->IsStartGame && engine.time() > 0.5) handedOff = engine.time();
        return true;
    };
    const auto drawn = [&](Engine& engine) {
        if (!handedOff || engine.time() < *handedOff + from || engine.time() >= *handedOff + to) return;
        seen.push_back(FrameOf(engine, ball->transform()));
    };
    PlayInWindow(world, "finish", "GamePlay", std::move(frames), before, drawn);
    EXPECT_TRUE(handedOff) << "the finish volume took the ball";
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

// Each chain part's step on the screen per second of the frame, all within a tenth of the track's scroll
// under the ball (the tolerance of the ball's own advance) of the part's mean step: a chain that trails
// the ball as steadily as the ball runs. The chain neither grows nor shrinks in these frames.
void ExpectChainSteady(const std::vector<DrawnFrame>& frames, std::size_t parts) {
    ASSERT_GT(frames.size(), 30u);
    std::vector<double> scroll;
    std::vector<std::vector<Vec2>> steps(parts);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const DrawnFrame &before = frames[i - 1], &now = frames[i];
        ASSERT_EQ(now.chain.size(), parts);
        const float dt = float(now.gameTime - before.gameTime);
        const Vec2 ground =
            ScreenPointOf(now.camera, before.ball) - ScreenPointOf(before.camera, before.ball);
        scroll.push_back(glm::length(ground) / dt);
        for (std::size_t k = 0; k < parts; ++k) {
            ASSERT_EQ(now.chain[k].first, before.chain[k].first);
            steps[k].push_back((now.chain[k].second - before.chain[k].second) / dt);
        }
    }
    const double tolerance = 0.1 * std::accumulate(scroll.begin(), scroll.end(), 0.0) / double(scroll.size());
    for (std::size_t k = 0; k < parts; ++k) {
        const Vec2 mean = std::accumulate(steps[k].begin(), steps[k].end(), Vec2(0)) / float(steps[k].size());
        for (std::size_t i = 0; i < steps[k].size(); ++i)
            EXPECT_LE(glm::length(steps[k][i] - mean), tolerance)
                << "chain part " << k + 1 << " in the frame at " << frames[i + 1].realTime << " s jitters";
    }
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
        const std::vector<DrawnFrame> frames = PlayStraight(world, "GamePlay", rate.frames, 1.0, 2.4);
        ExpectSteady(frames, &DrawnFrame::ballZ, "the ball");
        ExpectSteady(frames, &DrawnFrame::cameraZ, "the camera");
    }
}

// The endless run between its second and third merges: two chain parts behind the ball, none of them
// shaking against the track as the fixed steps fall between displayed frames.
TEST(PlayPacing, TheEndlessChainTrailsAsSteadilyAsTheBallAtEveryRate) {
    for (const Rate& rate : Rates()) {
        SCOPED_TRACE(rate.name);
        TestWorld world;
        const std::vector<DrawnFrame> frames = PlayStraight(world, "InfiniteMode", rate.frames, 4.0, 5.4);
        ExpectSteady(frames, &DrawnFrame::ballZ, "the ball");
        ExpectChainSteady(frames, 2);
    }
}

// The level's last metres: the finish volume hands the ball to a tween that carries it to the end point,
// after the frame's fixed steps; the camera keeps pace with the ball in every displayed frame, rather than
// falling back a step and catching up each time a fixed step comes between.
TEST(PlayPacing, TheCameraCarriesOnSteadilyWithTheBallIntoTheFinaleAtEveryRate) {
    for (const Rate& rate : Rates()) {
        SCOPED_TRACE(rate.name);
        TestWorld world;
        // From when the lag it was drawn with has faded to the end point, reached 1 s after the hand-off.
        const std::vector<DrawnFrame> frames = PlayIntoTheFinish(world, rate.frames, 0.3, 0.95);
        ExpectSteady(frames, &DrawnFrame::ballZ, "the ball");
        ExpectSteady(frames, &DrawnFrame::cameraZ, "the camera");
    }
}

} // namespace
