#include "app/bot/Bot.h"

#include "app/bot/BotPlanner.h"
#include "app/bot/BotView.h"
#include "app/run/RecordFile.h"
#include "app/run/Session.h"
#include "content/Game.h"
#include "content/readers/GamePlayData.h"
#include "game/common/RunTally.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/level/BallController.h"
#include "game/level/FinaleRecord.h"
#include "game/level/GameManager.h"
#include "platform/camera/Camera.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Button.h"

#include <cmath>
#include <random>

namespace app {

using namespace platform;

namespace {

constexpr double kLevelSeconds = 180;  // a level that has not ended by then counts as failed
constexpr double kEndlessSeconds = 60; // an endless run that lasts this long counts as completed
constexpr float kFingerY = 500;
constexpr float kFingerHome = 540;     // the middle of the 1080-wide screen
constexpr float kScreenMargin = 20;    // the finger stays this far inside the screen's sides
constexpr float kMoveThreshold = 3.0f; // pixels (about 0.03 units on the track); less is not worth a move
constexpr int kFramesPerLook = 3;
constexpr int kLooksPerMiss = 10;    // half a second
constexpr double kAfterLastNext = 1; // seconds the run goes on after the last next, so the scene reloads
constexpr float kSlopeProbe = 100;   // pixels between the two points that measure the camera's scale

// One level the bot finished: the finale's record of it.
struct Finished {
    int levelRow;
    int reached;
    std::string stoppedAt;
    double seconds; // game time of its completion screen
};

class Bot {
public:
    // `levels`: how many levels to play in a row, pressing next after each; none plays one and stops at
    // its completion screen.
    Bot(std::optional<int> levels, float aimError, unsigned long long seed)
        : levels_(levels), aimError_(aimError), hand_(seed) {}

    void Begin(Session& session) { session_ = &session; }

    // After each frame: false ends the run.
    bool AfterFrame(Engine& engine) {
        endTime = engine.realTime();
        if (Failed(engine) || Done(engine)) return false;
        if (AnswerAdvert(engine)) return true;
        if (Clickable(engine, "AcceptButton")) Act({{"action", "click"}, {"button", "AcceptButton"}});
        // A new scene's ball never saw the finger that is down: lift it, to put it down again.
        if (engine.sceneLoadCount() != load_) {
            load_ = engine.sceneLoadCount();
            if (fingerDown_) Lift();
        }
        if (PressNext(engine)) return true;
        if (levels_ && nextPressed_ == *levels_) return true; // all played: it waits for the reload
        // A look and a new plan every few frames: as quick as a player's hand, and cheap enough for CI.
        if (++frame_ % kFramesPerLook != 0 && view_.player && view_.player->rolling && fingerDown_ &&
            anchored_)
            return true;
        ReadScene(engine, view_);
        if (!view_.player) return true;
        const SeenPlayer& p = *view_.player;
        if (!p.rolling) {
            if (fingerDown_) Lift();
            if (tappedInLoad_ != engine.sceneLoadCount() && Clickable(engine, "TapToPlayButton")) {
                Act({{"action", "click"}, {"button", "TapToPlayButton"}});
                tappedInLoad_ = engine.sceneLoadCount();
            }
            return true;
        }
        Steer(p);
        return true;
    }

    const nlohmann::json& events() const { return events_; }
    const std::vector<Finished>& finished() const { return finished_; }
    nlohmann::json cause;
    std::optional<int> levelRow, failedRow;
    double endTime = 0;

private:
    // A single level ends at its first failure; levels in a row are a player's session, who plays on
    // from the reloaded level.
    bool Failed(Engine& engine) {
        const auto& failures = engine.System<game::RunTally>().failures;
        if (const game::GameManager* manager = game::GameManager::Instance.get())
            if (manager->CurrentLevel) levelRow = manager->CurrentLevelNo;
        if (failures.empty() || !cause.is_null()) return false;
        cause = failures.front().cause;
        if (view_.player) failedRow = view_.player->row;
        return !levels_;
    }

    // Keeps each completion; the run is done at the first one, or a second after the last next.
    bool Done(Engine& engine) {
        const auto& plays = engine.System<game::FinaleRecord>().plays;
        for (std::size_t i = finished_.size(); i < plays.size() && plays[i].completeScreenTime; ++i)
            finished_.push_back(
                {plays[i].levelRow, plays[i].number, plays[i].stoppedAt, *plays[i].completeScreenTime});
        if (!levels_) return !finished_.empty();
        return nextPressed_ == *levels_ && engine.realTime() >= lastNext_ + kAfterLastNext;
    }

    bool PressNext(Engine& engine) {
        if (!levels_ || nextPressed_ >= int(finished_.size()) || !Clickable(engine, "NextButton"))
            return false;
        Act({{"action", "click"}, {"button", "NextButton"}});
        ++nextPressed_;
        lastNext_ = engine.realTime();
        return true;
    }

    // A player who takes a pickup watches its video to the end; any other advert is closed.
    bool AnswerAdvert(Engine& engine) {
        const std::optional<services::AdFormat> showing =
            engine.System<services::ServicesSystem>().local().ads().ShowingFormat();
        if (!showing) return false;
        if (*showing == services::AdFormat::Rewarded) Act({{"action", "ad_reward"}});
        Act({{"action", "ad_close"}});
        return true;
    }

    static bool Clickable(Engine& engine, const char* name) {
        const GameObject* object = engine.Find(name);
        const Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button && button->clickable();
    }

    void Lift() {
        Act({{"action", "finger_up"}, {"finger", 0}});
        fingerDown_ = false;
    }

    // One finger stays down; the drag from where it went down sets the ball's steering target, anchored
    // at the ball's x when it went down. A drag that would leave the screen lifts it to start again.
    void Steer(const SeenPlayer& p) {
        if (!fingerDown_) {
            Act({{"action", "finger_down"}, {"finger", 0}, {"x", kFingerHome}, {"y", kFingerY}});
            fingerDown_ = true;
            anchored_ = false;
            screenX_ = kFingerHome;
            return;
        }
        if (!anchored_) {
            anchorX_ = p.x;
            anchored_ = true;
        }
        const Camera* camera = Camera::main();
        if (!camera) return;
        // Both modes' controllers take finger positions at the same depth in front of the camera.
        static_assert(game::BallController::kFingerDepth == game::BallControllerInfinite::kFingerDepth);
        const float depth = game::BallController::kFingerDepth;
        const float scale = (camera->ScreenToWorldPoint(kFingerHome + kSlopeProbe, kFingerY, depth).x -
                             camera->ScreenToWorldPoint(kFingerHome, kFingerY, depth).x) /
                            kSlopeProbe;
        if (std::abs(scale) < 1e-6f || p.sensitivity <= 0) return;
        const float target = planner_.Choose(view_) + AimError();
        const float x = kFingerHome + (target - anchorX_) / (p.sensitivity * scale);
        if (x < kScreenMargin || x > 1080 - kScreenMargin) {
            Lift();
            return;
        }
        if (std::abs(x - screenX_) < kMoveThreshold) return;
        screenX_ = std::round(x);
        Act({{"action", "finger_move"}, {"finger", 0}, {"x", screenX_}, {"y", kFingerY}});
    }

    // A hand that misses its aim by up to the set error, a new miss every so often, from its own
    // generator so the game's randomness stays as it is.
    float AimError() {
        if (aimError_ <= 0) return 0;
        if (looks_++ % kLooksPerMiss == 0)
            miss_ = std::uniform_real_distribution<float>(-aimError_, aimError_)(hand_);
        return miss_;
    }

    // Runs an action as a timeline would at this frame's end, and keeps it for the recording.
    void Act(nlohmann::json event) {
        event["t"] = session_->engine().realTime();
        session_->RunAction(event);
        events_.push_back(std::move(event));
    }

    Session* session_ = nullptr;
    BotView view_;
    LanePlanner planner_;
    nlohmann::json events_ = nlohmann::json::array();
    std::optional<int> levels_;
    float aimError_, miss_ = 0;
    std::mt19937_64 hand_;
    int looks_ = 0;
    std::vector<Finished> finished_;
    int nextPressed_ = 0;
    double lastNext_ = 0;
    int frame_ = 0, tappedInLoad_ = -1, load_ = 0;
    bool fingerDown_ = false, anchored_ = false;
    float anchorX_ = 0, screenX_ = kFingerHome;
};

std::string TimelineText(const nlohmann::json& events) {
    std::string text = "{\"events\": [\n";
    for (std::size_t i = 0; i < events.size(); ++i)
        text += "  " + events[i].dump() + (i + 1 < events.size() ? ",\n" : "\n");
    return text + "]}\n";
}

} // namespace

nlohmann::json RunBot(const SimOptions& given, const BotOptions& own) {
    SimOptions options = given;
    if (options.timeline) throw UsageError("--timeline: the bot plays by itself, it takes no timeline");
    options.scene = options.scene.value_or("GamePlay");
    const bool endless = *options.scene == "InfiniteMode";
    const double perLevel = endless ? kEndlessSeconds : kLevelSeconds;
    options.seconds = options.seconds.value_or(perLevel * own.levels.value_or(1));
    const std::filesystem::path contentDir = options.contentDir.value_or(content::BuiltInContentDir());
    if (own.record) CheckRecordPath(*own.record);
    const content::gameplay::GamePlayData data = content::gameplay::LoadGamePlayData(contentDir);
    const auto parOf = [&data](int row) {
        return std::size_t(row) < data.levels.size() ? nlohmann::json(data.levels[std::size_t(row)].par)
                                                     : nlohmann::json();
    };

    Bot bot(own.levels, own.aimError, options.seed);
    Session session(options, false);
    bot.Begin(session);
    while (!session.finished()) {
        session.Step(options.frameTime);
        if (!bot.AfterFrame(session.engine())) break;
    }
    nlohmann::json summary = session.Finish();

    nlohmann::json line;
    nlohmann::json levels = nlohmann::json::array();
    for (const Finished& f : bot.finished())
        levels.push_back({{"level", f.levelRow},
                          {"reached", f.reached},
                          {"par", parOf(f.levelRow)},
                          {"stoppedAt", f.stoppedAt.empty() ? nlohmann::json() : nlohmann::json(f.stoppedAt)},
                          {"seconds", f.seconds}});
    const std::size_t wanted = std::size_t(own.levels.value_or(1));
    bool completed = levels.size() >= wanted;
    line["level"] = bot.levelRow ? nlohmann::json(*bot.levelRow) : nlohmann::json();
    line["reached"] = line["par"] = line["stoppedAt"] = nlohmann::json();
    if (!levels.empty()) {
        const nlohmann::json& last = levels.back();
        for (const char* key : {"level", "reached", "par", "stoppedAt"})
            line[key] = last[key];
    }
    if (endless) {
        // An endless run has no finish: lasting the run's seconds is its completion.
        const nlohmann::json& run = summary["report"]["infinity"];
        completed = bot.cause.is_null();
        line["reached"] = run.value("ballNumber", nlohmann::json());
        line["tier"] = run.value("tier", nlohmann::json());
        line["bestScore"] = run.value("bestScore", nlohmann::json());
    } else if (!completed) {
        if (bot.cause.is_null()) bot.cause = "Unfinished";
        if (bot.levelRow) line["par"] = parOf(*bot.levelRow);
        if (bot.failedRow) line["reached"] = 2 << *bot.failedRow;
    } else {
        bot.cause = nullptr; // levels in a row: the failures on the way were played past
    }
    line["outcome"] = completed ? "completed" : "failed";
    line["cause"] = bot.cause;
    if (own.levels) line["levels"] = levels;
    line["seconds"] = bot.endTime; // real seconds of the run, what sim's --seconds takes to replay it
    line["summary"] = std::move(summary);
    if (own.record) WriteRecording(*own.record, TimelineText(bot.events()), session.dataDir(), line);
    return line;
}

} // namespace app
