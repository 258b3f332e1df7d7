/*
 * Checks the command line from its arguments to the start of a run. Argument lists go through
 * ParseCommandLine, and the tests compare either the fields of the returned Command or the text of
 * the UsageError thrown. Where only a run can tell that a value is bad, the parsed options go on
 * to an app::Session or to RunSimulation, with a TestWorld supplying the data folder. Two tests
 * plant a made-up key among the arguments and search the error text for it, so a message that
 * starts quoting its input fails here.
 */
#include "app/cli/Cli.h"
#include "app/run/Session.h"
#include "app/run/Simulation.h"
#include "content/Game.h"
#include "content/readers/GamePlayData.h"
#include "tests/support/CommandLineRuns.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
    // Compared exactly, with no tolerance: the text 0.02 has to parse to the same double as the
    // literal.
    EXPECT_EQ(c.sim.frameTime, 0.02);
    EXPECT_FALSE(c.sim.echoLog);
    // No arguments at all is not an error and does not mean help: it has a kind of its own.
    EXPECT_EQ(ParseCommandLine({}).kind, Command::Kind::Main);
    EXPECT_EQ(ParseCommandLine({"help"}).kind, Command::Kind::Help);
}

TEST(CommandLine, BadArgumentsAreNamed) {
    // The expected text may be only part of the message. Some rows guard less obvious choices:
    // "nan" is refused though number parsers commonly read it, "1x" is not cut down to 1, and
    // "--config --scene Demo" reports a missing value instead of taking "--scene" as the value.
    // With --seconds 10 the times 0.5 and 8 fit, so the error names time 3, counted from 1.
    testing_support::ExpectRefused({
        {{"dance"}, "unknown command (sim, play, shot, bot, help)"},
        {{"shot"}, "shot: --at is missing"},
        {{"shot", "--at", "2,1"}, "--at: times must increase"},
        {{"shot", "--at", "1,x"}, "--at: time 2: expected a number from 0 to 1000000"},
        {{"shot", "--at", "1", "--out", ""}, "--out: expected a path"},
        {{"shot", "--at", "0.5,8,20", "--seconds", "10"},
         "--at: time 3 is after the run's end, which --seconds sets"},
        {{"sim", "--at", "1"}, "--at: an option of shot"},
        {{"shot", "--at", "1", "--size", "1170"}, "--size: expected WIDTHxHEIGHT"},
        {{"shot", "--at", "1", "--size", "1170x"}, "--size: expected WIDTHxHEIGHT"},
        {{"shot", "--at", "1", "--size", "8x2532"}, "--size: expected WIDTHxHEIGHT in pixels, each from 16"},
        {{"shot", "--at", "1", "--size", "1170x2532px"}, "--size: expected WIDTHxHEIGHT"},
        {{"sim", "--size", "1170x2532"}, "--size: an option of shot"},
        {{"sim", "--record", "run.json"}, "--record: an option of play"},
        {{"shot", "--at", "1", "--record", "run.json"}, "--record: an option of play"},
        {{"sim", "--seconds", "ten"}, "--seconds: expected a number from 0 to 1000000"},
        {{"sim", "--seconds", "-1"}, "--seconds: expected a number"},
        {{"sim", "--seconds", "nan"}, "--seconds: expected a number"},
        {{"sim", "--frame-time", "5"}, "--frame-time: expected a number from 0.0001 to 1"},
        {{"sim", "--seed", "1x"}, "--seed: expected a whole number"},
        {{"sim", "--scene"}, "--scene: missing value"},
        {{"sim", "--fast"}, "unknown option, argument 2"},
        {{"sim", "--config", "--scene", "Demo"}, "--config: missing value"},
        {{"sim", "--timeline", "--quiet"}, "--timeline: missing value"},
        {{"sim", "--data-dir", ""}, "--data-dir: expected a path, got an empty value"},
        {{"sim", "--data-dir="}, "--data-dir: expected a path, got an empty value"},
        {{"sim", "--telemetry-dir", ""}, "--telemetry-dir: expected a path"},
        {{"sim", "--content-dir", ""}, "--content-dir: expected a path"},
        {{"sim", "--config-file", ""}, "--config-file: expected a path"},
        {{"sim", "--scene", ""}, "--scene: expected a scene name"},
    });
}

TEST(CommandLine, ShotTakesItsTimesAsWrittenAndPlayItsRecordFileBesideTheOptionsOfSim) {
    const Command shot = ParseCommandLine({"shot", "--level", "1", "--at", "0.5,6,24.25", "--out=pictures"});
    EXPECT_EQ(shot.kind, Command::Kind::Shot);
    EXPECT_EQ(shot.sim.level, 1);
    ASSERT_EQ(shot.shot.at.size(), 3u);
    // Each time keeps the text it was typed as beside its number, so both are checked.
    EXPECT_EQ(shot.shot.at[2].text, "24.25");
    EXPECT_EQ(shot.shot.at[2].seconds, 24.25);
    EXPECT_EQ(shot.shot.out, "pictures");
    // No --size was given, so these are the default dimensions.
    EXPECT_EQ(shot.shot.width, 1080);
    EXPECT_EQ(shot.shot.height, 1920);
    // The second spelling uses the multiplication sign, which is two bytes in UTF-8, so the
    // separator cannot be handled as a single char.
    for (const char* size : {"1170x2532", "1170\u00d72532"}) {
        const Command tall = ParseCommandLine({"shot", "--at", "1", "--size", size});
        EXPECT_EQ(tall.shot.width, 1170) << size;
        EXPECT_EQ(tall.shot.height, 2532) << size;
    }
    EXPECT_EQ(shot.sim.seconds, 24.25) << "without --seconds a shot runs on to its last picture";
    // A last picture at 2 s does not shorten the run, while the one at 24.25 s above lengthened
    // it.
    EXPECT_EQ(ParseCommandLine({"shot", "--at", "2"}).sim.seconds, app::kDefaultSeconds)
        << "or the usual length";
    // A picture exactly at the run's end is allowed; only a later one is refused.
    EXPECT_EQ(ParseCommandLine({"shot", "--at", "2,5", "--seconds", "5"}).sim.seconds, 5);
    const Command play = ParseCommandLine({"play", "--record", "session.json", "--scene", "GamePlay"});
    EXPECT_EQ(play.kind, Command::Kind::Play);
    EXPECT_EQ(play.play.record, "session.json");
    EXPECT_EQ(play.sim.scene, "GamePlay");
}

TEST(CommandLine, OptionsTakeTheirValueAfterAnEqualsSignToo) {
    // Only the first equals sign ends the option's name: "--config=sdkKey=a=b" gives the value
    // "sdkKey=a=b", so a value may contain equals signs itself.
    const Command c = ParseCommandLine({"sim", "--scene=Demo", "--config=sdkKey=a=b", "--seconds=3"});
    EXPECT_EQ(c.sim.scene, "Demo");
    EXPECT_EQ(c.sim.configOverrides, (std::vector<std::string>{"sdkKey=a=b"}));
    EXPECT_EQ(c.sim.seconds, 3.0);
}

TEST(CommandLine, NoErrorEverEchoesWhatMayHoldTheSdkKey) {
    const std::string key = "KEY0123456789secret";
    // The key stands where a slip could put it: as an option's name, with and without a value, as
    // a stray argument, and as the command itself.
    const std::vector<std::vector<std::string>> cases = {
        {"sim", "--config=sdkKey=" + key, "--" + key},
        {"sim", "--config", "sdkKey", key},
        {"sim", "--" + key + "=x"},
        {"sim", key},
        {key},
    };
    for (const auto& args : cases) {
        try {
            ParseCommandLine(args);
            // Reports only the number of arguments, 3 for the first case, so the failure text does
            // not show the key either.
            ADD_FAILURE() << "accepted arguments " << args.size();
        } catch (const app::UsageError& e) {
            EXPECT_EQ(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
}

// The value of every option that takes one, refused: the error names the option and what it expected,
// never the value, which may be the SDK key pasted in the wrong place. The options that only a run can
// check (a file that is not there, a scene that does not exist) are refused as the run starts.
TEST(CommandLine, NoOptionEverEchoesItsValue) {
    const std::string key = "KEY0123456789secret";
    // Two rows work as a pair: "5,1" fails on the order of its times, but "5,1" followed by the
    // key fails as not a number, so the leading 1 is not accepted on its own. The /proc rows rely
    // on Linux, where no folder can be made there.
    const struct {
        std::vector<std::string> args;
        const char* message; // how the error starts
    } cases[] = {
        {{"sim", "--seconds", key}, "--seconds: expected a number from 0 to 1000000"},
        {{"sim", "--level", key}, "--level: expected a level row, a whole number from 0"},
        {{"sim", "--seed", key}, "--seed: expected a whole number from 0 to "},
        {{"sim", "--frame-time", key}, "--frame-time: expected a number from 0.0001 to 1"},
        {{"bot", "--levels", key}, "--levels: expected a whole number from 1 to 1000"},
        {{"bot", "--aim-error", key}, "--aim-error: expected a number from 0 to 5"},
        {{"shot", "--at", key}, "--at: time 1: expected a number from 0 to 1000000"},
        {{"shot", "--at", "1,2," + key}, "--at: time 3: expected a number"},
        {{"shot", "--at", "5,1" + key}, "--at: time 2: expected a number"},
        {{"shot", "--at", "5,1"}, "--at: times must increase, and time 2 does not"},
        {{"shot", "--map", key}, "--map: expected a level row, a whole number from 0"},
        {{"sim", "--config-file", key},
         "--config-file: expected a file, and there is none at the path given"},
        {{"sim", "--timeline", key}, "--timeline: expected a file, and there is none at the path given"},
        {{"sim", "--timeline", "missing/" + key + ".json"}, "--timeline: expected a file"},
        {{"sim", "--scene", key},
         "--scene: expected the name of a scene (Demo, GamePlay, InfiniteMode, Splash)"},
        {{"sim", "--content-dir", key},
         "--content-dir: expected a folder, and there is none at the path given"},
        {{"sim", "--data-dir", "/proc/" + key},
         "--data-dir: cannot make a folder at the path given (not shown)"},
        {{"sim", "--telemetry-dir", "/proc/" + key},
         "--telemetry-dir: cannot make a folder at the path given"},
    };
    for (const auto& c : cases) {
        testing_support::TestWorld world;
        // Stays in place if nothing throws; it matches no expected message, so an accepted value
        // fails the check below.
        std::string error = "accepted";
        try {
            // Parsing and opening the session share one try block, so a case passes at whichever
            // stage refuses it. The session is never stepped.
            app::Command command = ParseCommandLine(c.args);
            // Filled in only when the case gave no folder, or the --data-dir row would lose the
            // path it is testing.
            if (!command.sim.dataDir) command.sim.dataDir = world.dataDir() / "run";
            command.sim.echoLog = false;
            app::Session session(command.sim, false);
        } catch (const app::UsageError& e) {
            error = e.what();
        }
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        // args[1] is the option's name, not its value.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.args[1] << ": " << error;
        EXPECT_EQ(error.find(key), std::string::npos) << error;
    }
}

// A level row is a row of the content's level table: past its last one, --level is refused before the
// run stores it, and the player's store keeps its own row, byte for byte. The last row is taken.
TEST(CommandLine, ALevelRowPastTheLastLevelIsRefusedAndTheStoreIsLeftAlone) {
    testing_support::TestWorld world;
    // Counted from the content itself, so adding a level does not break the test.
    const std::size_t levels =
        content::gameplay::LoadGamePlayData(content::BuiltInContentDir()).levels.size();
    app::SimOptions o = testing_support::QuietRun(world);
    o.scene = "GamePlay";
    o.seconds = 0.5;
    // Gives the store a row of its own, 3, that a refused run could wrongly overwrite.
    o.level = 3;
    app::RunSimulation(o, false);
    const std::filesystem::path storeFile = *o.dataDir / "store.json";
    // Reads the file afresh on each call, in binary so that no newline translation hides a
    // difference.
    const auto bytes = [&storeFile] {
        std::ostringstream text;
        text << std::ifstream(storeFile, std::ios::binary).rdbuf();
        return text.str();
    };
    const std::string stored = bytes();
    // Without a stored row, finding the file unchanged later would prove nothing, so the test
    // stops here.
    ASSERT_NE(stored.find("\"LevelNo\""), std::string::npos) << "the first run stored its row";

    // Rows count from 0: with 10 levels the text would read "from 0 to 9 (there are 10 levels)".
    const std::string expected = "--level: expected a level row from 0 to " + std::to_string(levels - 1) +
                                 " (there are " + std::to_string(levels) + " levels)";
    // The count itself is the smallest row out of range; 99999 is far beyond it.
    for (const std::string& row : {std::to_string(levels), std::string("99999")}) {
        // The copy keeps the data folder of the first run, so the refused run is pointed at the
        // store already written.
        app::SimOptions bad = o;
        // Outside the try block on purpose of the check: the parser has to accept the row, and the
        // refusal has to come from the run.
        bad.level = app::ParseCommandLine({"sim", "--level", row}).sim.level;
        std::string error = "accepted";
        try {
            app::RunSimulation(bad, false);
        } catch (const app::UsageError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, expected) << row;
        EXPECT_EQ(bytes(), stored) << "--level " << row << " left the store as it was";
    }
    // The range includes its upper end, so the last row must run and be reported back.
    o.level = int(levels) - 1;
    EXPECT_EQ(app::RunSimulation(o, false)["report"]["levelRow"], int(levels) - 1);
}

} // namespace
