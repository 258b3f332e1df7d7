#pragma once
// The numroll command line.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How long a run lasts without --seconds (the main run lasts its timeline's length, a shot until its
// last picture if that is later).
inline constexpr double kDefaultSeconds = 10;

struct SimOptions {
    std::optional<std::string> scene;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> timeline;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<int> level; // level row stored before the first scene
    std::optional<std::filesystem::path> telemetryDir;
    std::optional<std::size_t> telemetryRingLines; // the browser page's: a capped ring, not files
    std::vector<std::filesystem::path> configFiles;
    std::vector<std::string> configOverrides; // KEY=VALUE
    double frameTime = 1.0 / 60.0;
    unsigned long long seed = 1;
    bool echoLog = true;
};

// A moment of a run to draw, as given on the command line ("6.5") and in seconds.
struct ShotTime {
    std::string text;
    double seconds;
};

struct ShotOptions {
    std::vector<ShotTime> at; // in increasing order
    std::optional<int> map;   // a level row to draw from above as a PNG instead
    std::filesystem::path out = ".";
    int width = 1080, height = 1920;
};

struct PlayOptions {
    std::optional<std::filesystem::path> record; // timeline file of the session's input
    int width = 540, height = 960;               // of the window, in screen units
};

struct BotOptions {
    std::optional<std::filesystem::path> record; // where its run is written as a timeline
    std::optional<int> levels;                   // levels to play in a row, pressing next
    float aimError = 0;                          // how far its hand may miss, in track units
};

struct Command {
    enum class Kind { Main, Sim, Play, Shot, Bot, Help } kind = Kind::Main;
    SimOptions sim;
    ShotOptions shot;
    PlayOptions play;
    BotOptions bot;
};

// Throws UsageError naming the argument and what is wrong.
Command ParseCommandLine(const std::vector<std::string>& args);
// A level row given to `flag` must be one of the content's `levels` rows, which only the content can say
// (the form of the number is checked while parsing). Throws UsageError naming the range.
void RequireLevelRow(const std::string& flag, int row, std::size_t levels);
std::string UsageText();

} // namespace app
