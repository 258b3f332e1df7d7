#pragma once
// What the tests of whole runs and of the command line share: the options of a run that keeps its data
// in a folder of the test's world and echoes no log line, and the check that command lines are refused
// with the message each should name. Header only: the tests that run the app link it already.
#include "app/cli/Cli.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A quiet run whose data folder is `run` in the world's data folder.
inline app::SimOptions QuietRun(const TestWorld& world, const std::string& run = "run") {
    app::SimOptions options;
    options.dataDir = world.dataDir() / run;
    options.echoLog = false;
    return options;
}

// A quiet run of `scene` for `seconds`, storing level row `level` and played from `timeline` when given.
inline app::SimOptions SceneRun(const TestWorld& world, const std::string& scene, double seconds,
                                std::optional<int> level = std::nullopt,
                                std::optional<std::filesystem::path> timeline = std::nullopt) {
    app::SimOptions options = QuietRun(world);
    options.scene = scene;
    options.seconds = seconds;
    options.level = level;
    options.timeline = std::move(timeline);
    return options;
}

struct Refusal {
    std::vector<std::string> args;
    std::string message; // how the error's message starts
};

// Every command line of `cases` is refused with a usage error that says what its case says.
inline void ExpectRefused(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        try {
            app::ParseCommandLine(c.args);
            ADD_FAILURE() << "accepted " << c.args.size() << " arguments ending in " << c.args.back();
        } catch (const app::UsageError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

} // namespace testing_support
