/*
 * Turns the argument list into a Command and builds the usage text. Two tables drive both jobs,
 * one for the options shared by the commands that run the game and one for those of particular
 * commands, so an entry added to a table is parsed and documented together. ParseCommandLine
 * settles the command word first, since the checks and setters of the second table look at it,
 * then applies the options from left to right, and last tests the combinations that need the whole
 * line. Input that does not fit is reported by throwing UsageError.
 */
#include "app/cli/Cli.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

#include "platform/core/FloatText.h"

namespace app {

namespace {

// Values are never echoed in errors: any of them may be the SDK key pasted in the wrong place. An error
// names the option and what it expects.
std::string Bound(double value) {
    return platform::ShortestFixedText(float(value));
}

// Both limits are allowed values: a frame time of 1 passes and 0 does not, as its minimum is
// 0.0001. The finite check is needed because a NaN compares false with both limits and would slip
// through.
double ParseNumber(const std::string& flag, const std::string& text, double min, double max) {
    const std::optional<double> parsed = platform::ParseDouble(text);
    // The 0 only gives the comparisons something to work on; text that does not parse is refused
    // by the test of parsed, even where 0 is in range.
    const double value = parsed.value_or(0);
    if (!parsed || !std::isfinite(value) || value < min || value > max)
        throw UsageError(flag + ": expected a number from " + Bound(min) + " to " + Bound(max));
    return value;
}

// For an unsigned type from_chars takes no sign, so "-1" is refused instead of wrapping to a huge
// seed. Comparing ptr with end refuses trailing text such as "12abc", and a number too large for
// the type comes back as an error in ec.
unsigned long long ParseUnsigned(const std::string& flag, const std::string& text) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        throw UsageError(flag + ": expected a whole number from 0 to " +
                         std::to_string(std::numeric_limits<unsigned long long>::max()));
    return value;
}

// Checks only the form and the sign. How many levels there are depends on the content folder, so
// the upper limit is left to RequireLevelRow.
int ParseLevelRow(const std::string& flag, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0)
        throw UsageError(flag + ": expected a level row, a whole number from 0 (the first level)");
    return value;
}

// A path option given an empty value would quietly mean "the default" (the data folder would fall back
// to the home folder), so it is refused.
std::string Path(const std::string& flag, const std::string& text) {
    if (text.empty()) throw UsageError(flag + ": expected a path, got an empty value");
    return text;
}

// With a max of 1000, "1" and "1000" pass while "0" and "1001" are refused. The value is at most
// max, itself an int, by the time it is narrowed.
int ParseCount(const std::string& flag, const std::string& text, int max) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > (unsigned long long)max)
        throw UsageError(flag + ": expected a whole number from 1 to " + std::to_string(max));
    return int(value);
}

// How an option is shown in the usage text: its value's name ("" for none) and what it does (lines after
// the first are continued under it).
struct OptionHelp {
    // The usage text tests the first character of this, so an option without a value needs an
    // empty string here, not a null pointer.
    const char* value;
    const char* does;
};

using OptionSetter = std::function<void(SimOptions&, const std::string& flag, const std::string& value)>;
struct SimOption {
    OptionHelp help;
    OptionSetter set; // empty for --quiet, which takes no value
};

// The options of sim (and of every command that runs the game), in the order the usage text lists them.
const std::vector<std::pair<std::string, SimOption>>& SimOptionTable() {
    // Built on the first call and then shared by later ones. ParseCommandLine relies on that: it
    // compares an iterator from one call with the end() of another, which is valid only within the
    // same vector.
    static const std::vector<std::pair<std::string, SimOption>> options = {
        {"--scene",
         {{"NAME", "scene to start in (default: the game's first scene)"},
          [](SimOptions& o, auto& f, auto& v) {
              if (v.empty()) throw UsageError(f + ": expected a scene name, got an empty value");
              o.scene = v;
          }}},
        {"--seconds",
         {{"S", "seconds of real time to run (default 10, or the main run's length)"},
          [](SimOptions& o, auto& f, auto& v) { o.seconds = ParseNumber(f, v, 0, 1e6); }}},
        {"--timeline",
         {{"FILE", "scripted timeline, a JSON file (see README)"},
          [](SimOptions& o, auto& f, auto& v) { o.timeline = Path(f, v); }}},
        {"--data-dir",
         {{"DIR", "folder of the store and telemetry"},
          [](SimOptions& o, auto& f, auto& v) { o.dataDir = Path(f, v); }}},
        {"--content-dir",
         {{"DIR", "folder of the game's data files (default: the built-in one)"},
          [](SimOptions& o, auto& f, auto& v) { o.contentDir = Path(f, v); }}},
        {"--frame-time",
         {{"S", "length of one frame (default 1/60)"},
          [](SimOptions& o, auto& f, auto& v) { o.frameTime = ParseNumber(f, v, 1e-4, 1); }}},
        {"--seed",
         {{"N", "seed of the run's randomness (default 1)"},
          [](SimOptions& o, auto& f, auto& v) { o.seed = ParseUnsigned(f, v); }}},
        {"--level",
         {{"N", "store level row N (0 = the first level) before the run starts"},
          [](SimOptions& o, auto& f, auto& v) { o.level = ParseLevelRow(f, v); }}},
        {"--telemetry-dir",
         {{"DIR", "folder of the telemetry files (default: DATA-DIR/telemetry)"},
          [](SimOptions& o, auto& f, auto& v) { o.telemetryDir = Path(f, v); }}},
        {"--config-file",
         {{"FILE", "settings over content/data/config.json, some or all (repeatable)"},
          [](SimOptions& o, auto& f, auto& v) { o.configFiles.push_back(Path(f, v)); }}},
        {"--config",
         {{"KEY=VALUE", "one setting over both (repeatable; see content/README.md)"},
          [](SimOptions& o, auto&, auto& v) { o.configOverrides.push_back(v); }}},
        {"--quiet", {{"", "do not echo the log to stderr"}, {}}},
    };
    return options;
}

// "WIDTHxHEIGHT" in pixels (an "×" will do for the x).
std::pair<int, int> ParseSize(const std::string& flag, const std::string& text) {
    constexpr int kLargest = 8192;
    constexpr std::string_view kTimes = "\u00d7";
    // "1080x1920" splits at 4 and its height starts at 5. The other sign is longer than one byte
    // in UTF-8, so there the height starts at split plus the sign's size.
    std::size_t split = text.find('x'), after = split + 1;
    if (split == std::string::npos) {
        split = text.find(kTimes);
        after = split + kTimes.size();
    }
    // Starting from 0 matters, because the error codes of from_chars are not looked at below. A
    // missing number or one too large for an int leaves its variable at 0, and the minimum of 16
    // then refuses it.
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // The test for npos comes first, so that without a separator neither split nor after is used
    // as an offset.
    const bool read = split != std::string::npos &&
                      std::from_chars(begin, begin + split, w).ptr == begin + split &&
                      std::from_chars(begin + after, end, h).ptr == end;
    if (!read || w < 16 || h < 16 || w > kLargest || h > kLargest)
        throw UsageError(flag + ": expected WIDTHxHEIGHT in pixels, each from 16 to " +
                         std::to_string(kLargest) + ", got '" + text + "'");
    return {w, h};
}

// Matches the whole name and gives the table's end() when there is none, so the result has to be
// compared with the end of that same table.
template <class Table> auto FindOption(const Table& table, const std::string& name) {
    return std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == name; });
}

// The result has at least one time, since each item is either stored or ends in an error. An empty
// list in the Command therefore means that --at was not given.
std::vector<ShotTime> ParseTimes(const std::string& flag, const std::string& text) {
    std::vector<ShotTime> times;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(',', start);
        const std::string item = text.substr(start, end == std::string::npos ? end : end - start);
        // The label counts from 1 and names the item by its place, so a bad second entry is
        // reported as "--at: time 2".
        const double seconds = ParseNumber(flag + ": time " + std::to_string(times.size() + 1), item, 0, 1e6);
        // Equal times are refused too. ParseCommandLine counts on this order when it takes the
        // last entry as the latest time.
        if (!times.empty() && seconds <= times.back().seconds)
            throw UsageError(flag + ": times must increase, and time " + std::to_string(times.size() + 1) +
                             " does not");
        times.push_back({item, seconds});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return times;
}

// Gives "play or bot" for an option of both. A kind other than Shot and Play is written as "bot",
// so listing a further kind for an option needs a case here.
std::string Names(const std::vector<Command::Kind>& kinds) {
    std::string names;
    for (Command::Kind kind : kinds)
        names += (names.empty() ? "" : " or ") + std::string(kind == Command::Kind::Shot   ? "shot"
                                                             : kind == Command::Kind::Play ? "play"
                                                                                           : "bot");
    return names;
}

// Options of some commands only, in the order the usage text lists them.
using CommandSetter = std::function<void(Command&, const std::string& flag, const std::string& value)>;
struct CommandOption {
    OptionHelp help;
    std::vector<Command::Kind> kinds; // the commands that take it
    CommandSetter set;
};
// The setter of --record picks between the bot's path and the player's by the command's kind, so
// the kind must be settled before these setters run.
const std::vector<std::pair<std::string, CommandOption>>& CommandOptionTable() {
    static const std::vector<std::pair<std::string, CommandOption>> options = {
        {"--at",
         {{"S1,S2,...", "the times of the frames to draw (seconds, increasing; without\n"
                        "--seconds the run lasts until the last, if past 10 s)"},
          {Command::Kind::Shot},
          [](Command& c, auto& f, auto& v) { c.shot.at = ParseTimes(f, v); }}},
        {"--out",
         {{"DIR", "where the PNG files go (default: the current folder)"},
          {Command::Kind::Shot},
          [](Command& c, auto& f, auto& v) { c.shot.out = Path(f, v); }}},
        {"--map",
         {{"N", "instead, draw level row N from above as DIR/levelN+1.png"},
          {Command::Kind::Shot},
          [](Command& c, auto& f, auto& v) { c.shot.map = ParseLevelRow(f, v); }}},
        {"--size",
         {{"WxH", "the pictures' size in pixels (default 1080x1920); a taller portrait\n"
                  "shape is filled, a wider one shown between bars"},
          {Command::Kind::Shot},
          [](Command& c, auto& f, auto& v) { std::tie(c.shot.width, c.shot.height) = ParseSize(f, v); }}},
        {"--record",
         {{"FILE", "write the run's input (the player's, or the bot's) as a timeline that\nsim replays"},
          {Command::Kind::Play, Command::Kind::Bot},
          [](Command& c, auto& f, auto& v) {
              (c.kind == Command::Kind::Bot ? c.bot.record : c.play.record) = Path(f, v);
          }}},
        {"--levels",
         {{"N", "play N levels in a row, pressing next after each (the last too)"},
          {Command::Kind::Bot},
          [](Command& c, auto& f, auto& v) { c.bot.levels = ParseCount(f, v, 1000); }}},
        {"--aim-error",
         {{"U", "miss the aim by up to U track units, drawn from --seed (default 0)"},
          {Command::Kind::Bot},
          [](Command& c, auto& f, auto& v) { c.bot.aimError = float(ParseNumber(f, v, 0, 5)); }}},
    };
    return options;
}

// The commands, in the order the usage text lists them, each followed by the options of its own.
struct CommandHelp {
    Command::Kind kind;
    const char* words; // what is typed
    const char* does;
};
// The kind ties a command to its entries in CommandOptionTable; the words are only printed, and
// ParseCommandLine has its own list of verbs to keep in step with these.
constexpr CommandHelp kCommands[] = {
    {Command::Kind::Main, "numroll", "play the main run headless and print its summary"},
    {Command::Kind::Sim, "numroll sim [options]", "run the game headless from a scripted timeline"},
    {Command::Kind::Play, "numroll play [options]",
     "play in a window (the mouse is a finger); options of sim, and"},
    {Command::Kind::Shot, "numroll shot [options]",
     "a sim run that also draws frames to PNG files; options of sim, and"},
    {Command::Kind::Bot, "numroll bot [options]",
     "play a level (or --scene InfiniteMode) by reading the scene, no\n"
     "timeline; prints one JSON line: outcome, cause, reached, par, ...;\n"
     "options of sim but --timeline, and"},
    {Command::Kind::Help, "numroll help", "show this text"},
};

// One line of the usage text: `left` indented by `indent`, `does` from column 26, its further lines
// under it.
void AddLine(std::string& text, int indent, const std::string& left, const std::string& does) {
    constexpr std::size_t kColumn = 26;
    std::string line = std::string(std::size_t(indent), ' ') + left;
    // Text that already reaches the column still gets one space. "numroll sim [options]" is 21
    // characters, 23 with its indent of 2, and so gets 3 spaces.
    line += std::string(line.size() < kColumn ? kColumn - line.size() : 1, ' ');
    for (char c : does)
        line += c == '\n' ? "\n" + std::string(kColumn, ' ') : std::string(1, c);
    text += line + "\n";
}

std::string OptionWords(const std::string& flag, const OptionHelp& help) {
    return *help.value ? flag + " " + help.value : flag;
}

} // namespace

// An option that several commands take is listed under each of them, as --record is under play and
// bot, while the shared options appear once at the end.
std::string UsageText() {
    std::string text = "usage:\n";
    for (const CommandHelp& command : kCommands) {
        AddLine(text, 2, command.words, command.does);
        for (const auto& [flag, option] : CommandOptionTable())
            if (std::find(option.kinds.begin(), option.kinds.end(), command.kind) != option.kinds.end())
                AddLine(text, 4, OptionWords(flag, option.help), option.help.does);
    }
    text += "options of sim (and of every command that runs the game):\n";
    for (const auto& [flag, option] : SimOptionTable())
        AddLine(text, 2, OptionWords(flag, option.help), option.help.does);
    return text;
}

// Meant for a row that has been parsed already, once the number of levels is known: with 100
// levels, rows 0 to 99 pass. The sign is tested before the cast to an unsigned type.
void RequireLevelRow(const std::string& flag, int row, std::size_t levels) {
    if (row >= 0 && std::size_t(row) < levels) return;
    throw UsageError(flag + ": expected a level row from 0 to " + std::to_string(levels - 1) +
                     " (there are " + std::to_string(levels) + " levels)");
}

Command ParseCommandLine(const std::vector<std::string>& args) {
    Command command;
    std::size_t i = 0;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // argument begins with two dashes. If it does, there is no command word and the kind keeps its
    // default. A leading "-h" does not match and is therefore handled among the verbs.
    if (i < args.size() && args[i].rfind("--", 0) != 0) {
        const std::string& verb = args[i++];
        if (verb == "sim")
            command.kind = Command::Kind::Sim;
        else if (verb == "play")
            command.kind = Command::Kind::Play;
        else if (verb == "bot")
            command.kind = Command::Kind::Bot;
        else if (verb == "shot")
            command.kind = Command::Kind::Shot;
        else if (verb == "help" || verb == "-h")
            command.kind = Command::Kind::Help;
        else
            throw UsageError(
                "unknown command (sim, play, shot, bot, help)"); // not echoed: it may be a pasted key
    }
    SimOptions& o = command.sim;
    while (i < args.size()) {
        const std::string flag = args[i++];
        // Only the bare word matches. "--quiet=1" goes on to the table, where its empty setter
        // makes it an unknown option.
        if (flag == "--quiet") { // the one option without a value
            o.echoLog = false;
            continue;
        }
        // Parsing goes on after a request for help, so a mistake later in the line is still
        // reported. Options of particular commands are accepted from here on, whatever the command
        // was.
        if (flag == "--help" || flag == "-h") {
            command.kind = Command::Kind::Help;
            continue;
        }
        // --flag VALUE or --flag=VALUE. Neither an unknown option nor a value is ever echoed: either may be
        // the SDK key given to --config.
        const std::size_t equals = flag.find('=');
        // Only the first equals sign splits, so "--config=KEY=VALUE" gives the name --config and
        // the value KEY=VALUE. Without one, find returns npos and the name is the whole argument.
        const std::string name = flag.substr(0, equals);
        const auto own = FindOption(CommandOptionTable(), name);
        const auto option = FindOption(SimOptionTable(), name);
        // Testing the setter as well keeps an empty function from being called further down. Since
        // i has moved past the option, it is the option's place counted from 1: in "sim --foo" the
        // message says argument 2.
        if ((option == SimOptionTable().end() || !option->second.set) && own == CommandOptionTable().end())
            throw UsageError("unknown option, argument " + std::to_string(i) + " (see the options below)");
        std::string value;
        // This form can carry a value that begins with two dashes, which the separate form
        // refuses. It also lets an empty value through to the setter, which decides whether to
        // accept it.
        if (equals != std::string::npos) {
            value = flag.substr(equals + 1);
        } else {
            // A value never swallows the option after it: "--config --scene Demo" lacks a value.
            if (i >= args.size() || args[i].rfind("--", 0) == 0) throw UsageError(name + ": missing value");
            value = args[i++];
        }
        if (own != CommandOptionTable().end()) {
            const std::vector<Command::Kind>& kinds = own->second.kinds;
            // Checked before the setter runs, so "sim --map 3" stops with "--map: an option of
            // shot" and changes nothing in the command.
            if (std::find(kinds.begin(), kinds.end(), command.kind) == kinds.end() &&
                command.kind != Command::Kind::Help)
                throw UsageError(name + ": an option of " + Names(kinds));
            own->second.set(command, name, value);
            continue;
        }
        option->second.set(o, name, value);
    }
    // This has to wait until all options are read, as they may come in any order. A map is drawn
    // instead of timed frames and so needs no times.
    if (command.kind == Command::Kind::Shot && command.shot.at.empty() && !command.shot.map)
        throw UsageError("shot: --at is missing (the times of the frames to draw)");
    if (command.kind == Command::Kind::Shot && !command.shot.at.empty()) {
        // A picture after the run's end would silently be missing: run on to it, or refuse the time.
        const ShotTime& last = command.shot.at.back();
        // With a default of 10 seconds, a last time of 5 leaves the run at 10 and a last time of
        // 12.5 stretches it to 12.5. Where --seconds was given it is kept, and the tiny allowance
        // lets a picture fall right on the end despite rounding.
        if (!o.seconds)
            o.seconds = std::max(kDefaultSeconds, last.seconds);
        else if (last.seconds > *o.seconds + 1e-9)
            throw UsageError("--at: time " + std::to_string(command.shot.at.size()) +
                             " is after the run's end, which --seconds sets");
    }
    // The loop accepts --timeline for the bot because it is one of the shared options, so it is
    // turned down here. RunBot repeats the test for options that reach it by another way.
    if (command.kind == Command::Kind::Bot && command.sim.timeline)
        throw UsageError("--timeline: the bot plays by itself, it takes no timeline");
    return command;
}

} // namespace app
