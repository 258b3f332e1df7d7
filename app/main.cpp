// numroll: the game's command line. With no arguments it plays the main run headless.
#include "app/Cli.h"
#include "app/Simulation.h"
#include "platform/core/JsonData.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    try {
        const app::Command command = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (command.kind == app::Command::Kind::Help) {
            std::cout << app::UsageText();
            return 0;
        }
        const nlohmann::json summary =
            app::RunSimulation(command.sim, command.kind == app::Command::Kind::Main);
        std::cout << summary.dump() << std::endl;
        return 0;
    } catch (const app::UsageError& e) {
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
