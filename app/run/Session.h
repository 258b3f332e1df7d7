#pragma once
// One run of the game as `sim` makes it: the engine, the store, the scripted timeline and the first
// scene, stepped frame by frame by whoever drives it (the headless loop, the window, the shot taker),
// and its JSON summary at the end. The same options and inputs give the same summary however it is driven.
#include "app/cli/Cli.h"
#include "platform/core/Engine.h"
#include "platform/core/Timeline.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/store/Store.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace app {

class Session {
public:
    // Bad files and arguments throw (DataError, UsageError).
    Session(const SimOptions& options, bool mainRun);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    platform::Engine& engine() { return engine_; }
    const SimOptions& options() const { return options_; }
    // Where live input (the window's pointer) puts its fingers, as the timeline's finger actions do.
    platform::ScriptedFingerSource& fingers() { return *fingers_; }
    // The folder of the run's store.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The timeline file the run plays, if any.
    const std::optional<std::filesystem::path>& timelineFile() const { return timelineFile_; }
    // The run's length in seconds of real time.
    double seconds() const { return seconds_; }
    bool finished() const { return engine_.realTime() + 1e-9 >= seconds_; }
    std::int64_t frames() const { return frames_; }

    // The next frame's length: the played session's while its recorded frames last, else the options'.
    double NextFrameTime() const;
    // One frame of `dt` seconds, then the timeline's actions that are due by real time (they arrive while
    // a full-screen advert has the focus too, so a scripted close does).
    void Step(double dt);
    // Runs one timeline event now (its "t" is not read), as a timeline step runs: live input goes
    // through the same actions as a scripted run, so a recorded session replays exactly. A malformed
    // event throws a DataError.
    void RunAction(const nlohmann::json& event);
    // A live finger, typed: what the timeline's finger action of it does, without the text.
    void Finger(const platform::FingerEvent& event);
    // The summary; saves what the store holds. Call once, at the end.
    nlohmann::json Finish();
    // What the active scene reports about the run so far (the summary's `report`).
    nlohmann::json Report();

private:
    SimOptions options_;
    std::filesystem::path dataDir_;
    std::optional<std::filesystem::path> timelineFile_;
    double seconds_ = 0;
    platform::Engine engine_;
    std::optional<platform::Store> store_;
    platform::ScriptedFingerSource* fingers_ = nullptr;
    platform::ActionRegistry actions_;
    platform::Timeline timeline_;
    std::int64_t frames_ = 0;
};

} // namespace app
