// A played session with scripted mouse input and an uneven real clock, recorded and replayed by sim.
#include "app/play/Play.h"
#include "app/run/RecordFile.h"
#include "app/run/Simulation.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace screen_test;
using testing_support::TestWorld;

namespace {

// A window whose clock and mouse follow a script: each poll moves the clock on by the next of a few
// uneven frame times (a stall among them; the play loop draws one frame a poll) and hands out the pointer
// events that fell due by the game's clock. It draws into the shared hidden window's context.
class ScriptedWindow final : public window::Window {
public:
    struct Press {
        double at, until;
        Vec2 from, to;
        int finger = 0;
    };
    ScriptedWindow(std::vector<Press> presses, std::function<double()> gameTime,
                   window::ScreenFit fit = window::FitScreen(kWidth, kHeight))
        : presses_(std::move(presses)), gameTime_(std::move(gameTime)), fit_(fit) {
        Display::Get();
    }

    void PollEvents(std::vector<window::PointerEvent>& out) override {
        static constexpr double kSteps[] = {1.0 / 60, 1.0 / 30, 1.0 / 144, 0.4, 1.0 / 60, 0.05};
        now_ += kSteps[polls_++ % std::size(kSteps)];
        const double game = gameTime_();
        for (const Press& p : presses_) {
            if (game >= p.at && !Started(p)) {
                out.push_back({window::PointerEvent::Kind::Down, p.from, p.finger});
                started_.push_back(&p);
            }
            if (Started(p) && !Ended(p)) {
                const float k = float(std::clamp((game - p.at) / std::max(p.until - p.at, 1e-6), 0.0, 1.0));
                out.push_back({window::PointerEvent::Kind::Move, p.from + (p.to - p.from) * k, p.finger});
                if (game >= p.until) {
                    out.push_back({window::PointerEvent::Kind::Up, p.to, p.finger});
                    ended_.push_back(&p);
                }
            }
        }
    }
    bool closeRequested() const override { return false; }
    render::Viewport framebuffer() const override { return {0, 0, kWidth, kHeight}; }
    window::ScreenFit fit() const override { return fit_; }
    void Present() override {}
    double Now() const override { return now_; }

private:
    bool Started(const Press& p) const {
        return std::find(started_.begin(), started_.end(), &p) != started_.end();
    }
    bool Ended(const Press& p) const { return std::find(ended_.begin(), ended_.end(), &p) != ended_.end(); }
    std::vector<Press> presses_;
    std::function<double()> gameTime_;
    window::ScreenFit fit_;
    std::vector<const Press*> started_, ended_;
    double now_ = 0;
    int polls_ = 0;
};

// A session played through the presses of a scripted window for `seconds`, with its input recorded.
struct PlayedSession {
    app::SimOptions options;
    std::filesystem::path record;
    nlohmann::json played;
};

PlayedSession Play(const TestWorld& world, double seconds, std::vector<ScriptedWindow::Press> presses,
                   window::ScreenFit fit = window::FitScreen(kWidth, kHeight)) {
    PlayedSession out;
    out.options.dataDir = world.dataDir() / "played";
    out.options.echoLog = false;
    out.options.seconds = seconds;
    out.record = world.dataDir() / "session.json";
    app::PlayOptions play;
    play.record = out.record;
    app::Session session(out.options, false);
    ScriptedWindow window(
        std::move(presses), [&session] { return session.engine().unscaledTime(); }, fit);
    out.played = app::RunPlay(session, play, window);
    return out;
}

// The recorded input replayed under sim on a data folder of its own.
nlohmann::json Replay(const TestWorld& world, const PlayedSession& session) {
    app::SimOptions replay = session.options;
    replay.dataDir = world.dataDir() / "replayed";
    replay.timeline = session.record;
    return app::RunSimulation(replay, false);
}

TEST(PlayRecord, AMouseDrivenSessionReplaysUnderSimToTheSameSummary) {
    TestWorld world;
    // Accept the consent, tap to play, then steer left and right.
    const PlayedSession session = Play(world, 12,
                                       {{1.4, 1.5, {540, 480}, {540, 480}},
                                        {6.2, 6.3, {540, 960}, {540, 960}},
                                        {7.0, 9.0, {540, 500}, {300, 500}},
                                        {9.5, 11.0, {540, 500}, {800, 520}}});
    const nlohmann::json& played = session.played;
    EXPECT_FALSE(played["report"]["launch"]["consentAcceptedAt"].is_null())
        << "the mouse accepted the consent";
    EXPECT_EQ(played["scene"], "GamePlay");
    EXPECT_TRUE(played["report"]["ball"]["rolling"]) << "and tapped to play";
    EXPECT_EQ(Replay(world, session), played);
}

TEST(PlayRecord, ASecondFingerIsRecordedAsItsOwnAndTheSessionReplays) {
    TestWorld world;
    // Accept, tap to play, steer with the first finger while a second one is put down and lifted.
    const PlayedSession session = Play(world, 10,
                                       {{1.4, 1.5, {540, 480}, {540, 480}},
                                        {6.2, 6.3, {540, 960}, {540, 960}},
                                        {7.0, 9.0, {540, 500}, {300, 500}},
                                        {7.5, 8.5, {800, 300}, {700, 300}, 1}});
    std::ifstream file(session.record);
    const nlohmann::json recorded = nlohmann::json::parse(file);
    std::map<int, std::vector<std::string>> actions; // per finger, without repeated moves
    for (const nlohmann::json& e : recorded["events"]) {
        auto& list = actions[e.value("finger", -1)];
        if (list.empty() || list.back() != e["action"]) list.push_back(e["action"]);
    }
    const std::vector<std::string> press{"finger_down", "finger_move", "finger_up"};
    EXPECT_EQ(actions[1], press) << "the second finger's own press, moves and lift";
    EXPECT_EQ(actions[0].size(), 3 * press.size()) << "the first finger's three presses";
    // Every frame as long as it was, the stall caught up only in part: sim steps the same frames.
    const std::vector<int> frames = recorded["frameMicroseconds"];
    EXPECT_EQ(frames.size(), std::size_t(session.played["frames"])) << "one length per frame played";
    const std::vector<int> lengths{16667, 33333, 6944, 100000, 16667, 50000};
    for (std::size_t i = 0; i < std::min(frames.size(), lengths.size()); ++i)
        EXPECT_EQ(frames[i], lengths[i]) << "frame " << i;
    EXPECT_EQ(Replay(world, session), session.played);
}

// Files whose name starts with `prefix` anywhere under `dir`: what a write may have left behind.
std::vector<std::string> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    return found;
}

TEST(PlayRecord, ARecordPathThatCannotBeWrittenIsRefusedBeforeTheSessionIsPlayed) {
    TestWorld world;
    const struct {
        const char* name;
        std::filesystem::path record;
        const char* problem;
    } cases[] = {
        {"a folder", world.dataDir() / "recordings-folder", "a folder is in the file's place"},
        {"in a missing folder", world.dataDir() / "missing" / "session.json",
         "the folder it would go in is missing"},
    };
    std::filesystem::create_directories(world.dataDir() / "recordings-folder");
    for (const auto& c : cases) {
        app::SimOptions options;
        options.dataDir = world.dataDir() / "played";
        options.echoLog = false;
        options.seconds = 3;
        app::PlayOptions play;
        play.record = c.record;
        app::Session session(options, false);
        bool played = false;
        ScriptedWindow window({}, [&] {
            played = true;
            return session.engine().unscaledTime();
        });
        std::string error = "accepted";
        try {
            app::RunPlay(session, play, window);
        } catch (const app::UsageError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, std::string("--record: cannot write the recording there: ") + c.problem) << c.name;
        EXPECT_FALSE(played) << c.name << ": refused before the first frame";
        EXPECT_EQ(FilesStartingWith(world.dataDir(), c.record.filename().string() + ".tmp"),
                  std::vector<std::string>{})
            << c.name;
    }
}

// The record file's folder is removed while the session is played: the session's end keeps the
// recording in the data folder, says where, and the kept file replays to the same summary.
TEST(PlayRecord, ARecordingThatCannotBeWrittenAtTheEndIsKeptInTheDataFolder) {
    TestWorld world;
    app::SimOptions options;
    options.dataDir = world.dataDir() / "played";
    options.echoLog = false;
    options.seconds = 9;
    const std::filesystem::path out = world.dataDir() / "out";
    std::filesystem::create_directories(out);
    app::PlayOptions play;
    play.record = out / "session.json";
    std::optional<app::RecordingKeptElsewhere> kept;
    {
        app::Session session(options, false);
        ScriptedWindow window({{1.4, 1.5, {540, 480}, {540, 480}}, {6.2, 6.3, {540, 960}, {540, 960}}}, [&] {
            if (session.engine().unscaledTime() > 2) std::filesystem::remove_all(out);
            return session.engine().unscaledTime();
        });
        try {
            app::RunPlay(session, play, window);
        } catch (const app::RecordingKeptElsewhere& e) {
            kept = e;
        }
    }
    ASSERT_TRUE(kept) << "the lost folder was not reported";
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(kept->kept.parent_path(), options.dataDir.value() / "recordings");
    EXPECT_NE(std::string(kept->what()).find("it is kept at " + kept->kept.string()), std::string::npos)
        << kept->what();
    EXPECT_EQ(kept->summary["scene"], "GamePlay") << "the run's summary comes with it";
    app::SimOptions replay = options;
    replay.dataDir = world.dataDir() / "replayed";
    replay.timeline = kept->kept;
    EXPECT_EQ(app::RunSimulation(replay, false), kept->summary);
}

// On a tall phone with a notch, the presses land on the buttons of that screen (the consent's accept
// button sits higher in game pixels than on the default screen); the recording carries the screen, so sim
// replays it there.
TEST(PlayRecord, ASessionOnATallerScreenRecordsItsShapeAndReplaysOnIt) {
    TestWorld world;
    window::ScreenFit tall = window::FitScreen(1170, 2532, {0, 0, 100, 140});
    const float middle = 0.5f * tall.shape.size.y;
    const PlayedSession session = Play(world, 12,
                                       {{1.4, 1.5, {540, middle - 480}, {540, middle - 480}},
                                        {6.2, 6.3, {540, middle}, {540, middle}},
                                        {7.0, 9.0, {540, 500}, {300, 500}}},
                                       tall);
    EXPECT_FALSE(session.played["report"]["launch"]["consentAcceptedAt"].is_null())
        << "the accept button was under the press";
    EXPECT_TRUE(session.played["report"]["ball"]["rolling"]);
    std::ifstream file(session.record);
    const nlohmann::json first = nlohmann::json::parse(file)["events"].at(0);
    EXPECT_EQ(first["action"], "screen");
    EXPECT_FLOAT_EQ(first["height"].get<float>(), tall.shape.size.y);
    EXPECT_FLOAT_EQ(first["safe"]["top"].get<float>(), tall.shape.safe.top);
    EXPECT_EQ(Replay(world, session), session.played);
}

} // namespace
