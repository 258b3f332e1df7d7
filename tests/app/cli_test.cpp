#include "app/Cli.h"

#include <gtest/gtest.h>

using app::Command;
using app::ParseCommandLine;

namespace {

TEST(CommandLine, ParsesTheSimOptions) {
    const Command c =
        ParseCommandLine({"sim", "--scene", "GamePlay", "--seconds", "12.5", "--timeline", "t.json",
                          "--data-dir", "/tmp/d", "--seed", "7", "--frame-time", "0.02", "--quiet"});
    EXPECT_EQ(c.kind, Command::Kind::Sim);
    EXPECT_EQ(c.sim.scene, "GamePlay");
    EXPECT_EQ(c.sim.seconds, 12.5);
    EXPECT_EQ(c.sim.timeline, std::filesystem::path("t.json"));
    EXPECT_EQ(c.sim.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(c.sim.seed, 7u);
    EXPECT_EQ(c.sim.frameTime, 0.02);
    EXPECT_FALSE(c.sim.echoLog);
    EXPECT_EQ(ParseCommandLine({}).kind, Command::Kind::Main);
    EXPECT_EQ(ParseCommandLine({"help"}).kind, Command::Kind::Help);
}

TEST(CommandLine, BadArgumentsAreNamed) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"play"}, "unknown command 'play'"},
        {{"sim", "--seconds", "ten"}, "--seconds: expected a number"},
        {{"sim", "--seconds", "-1"}, "--seconds: expected a number"},
        {{"sim", "--seconds", "nan"}, "--seconds: expected a number"},
        {{"sim", "--frame-time", "5"}, "--frame-time: expected a number"},
        {{"sim", "--seed", "1x"}, "--seed: expected a whole number"},
        {{"sim", "--scene"}, "--scene: missing value"},
        {{"sim", "--fast"}, "unknown option '--fast'"},
    };
    for (auto& [args, message] : cases) {
        try {
            ParseCommandLine(args);
            ADD_FAILURE() << "accepted " << args.back();
        } catch (const app::UsageError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

} // namespace
