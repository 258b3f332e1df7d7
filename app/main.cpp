// numroll: the game's command line. With no arguments it plays the main run headless.
#include "app/bot/Bot.h"
#include "app/cli/Cli.h"
#include "app/map/LevelMap.h"
#include "app/play/Play.h"
#include "app/run/RecordFile.h"
#include "app/run/Simulation.h"
#include "app/screen/Shot.h"
#include "platform/core/JsonData.h"

#include <cstdio>
#include <iostream>

namespace {

nlohmann::json Run(const app::Command& command) {
    switch (command.kind) {
    case app::Command::Kind::Play:
        return app::RunPlay(command.sim, command.play);
    case app::Command::Kind::Shot:
        // Tests whether a row was given, not its value, so row 0 still draws a map.
        return command.shot.map ? app::DrawLevelMap(command.sim, command.shot)
                                : app::RunShot(command.sim, command.shot, false);
    case app::Command::Kind::Bot:
        return app::RunBot(command.sim, command.bot);
    default:
        // Main and Sim both land here and differ only in the flag, true for Main; Help has already
        // returned in main.
        return app::RunSimulation(command.sim, command.kind == app::Command::Kind::Main);
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Skips the program name: with argc 3 the vector holds argv[1] and argv[2].
        const app::Command command = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (command.kind == app::Command::Kind::Help) {
            std::cout << app::UsageText();
            return 0;
        }
        // Run finishes before this statement writes, so if it throws, no summary is printed here.
        std::cout << Run(command).dump() << std::endl;
        return 0;
    } catch (const app::RecordingKeptElsewhere& e) {
        // The run is done and its summary stands; only its recording went elsewhere.
        std::cout << e.summary.dump() << std::endl;
        std::cerr << "numroll: " << e.what() << "\n";
        return 1;
    } catch (const app::UsageError& e) {
        // Also reached from inside Run, as when LevelMap refuses a row past the last. UsageError
        // is a std::runtime_error, so this handler must stay above the std::exception one to keep
        // exit code 2 and the usage text.
        std::cerr << "numroll: " << e.what() << "\n\n" << app::UsageText();
        return 2;
    } catch (const platform::DataError& e) {
        std::cerr << "numroll: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "numroll: " << e.what() << "\n";
        return 1;
    }
}
