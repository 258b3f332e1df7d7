/*
 * Turns the program's argument list into a Command, or throws UsageError at a mistake in it.
 * ParseCommandLine reads an optional verb, then walks the options from left to right and looks
 * each one up in two tables: one whose setters fill the shared SimOptions, and one for options
 * tied to certain commands. A setter converts the text through one of the parsing helpers and
 * stores the result, so ranges are checked as each option is met. Rules that span several options
 * wait until after the loop, when their order no longer matters.
 */
#include "app/Cli.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "platform/core/FloatText.h"

namespace app {

namespace {

// Values are never echoed in errors: any of them may be the SDK key pasted in the wrong place. An error
// names the option and what it expects.
std::string Bound(double value) {
    // The limit is narrowed to float only for printing; ParseNumber still compares against the
    // full double.
    return platform::ShortestFixedText(float(value));
}

// Both ends of the range are accepted, so --seconds takes 0 as well as 1000000.
double ParseNumber(const std::string& flag, const std::string& text, double min, double max) {
    const std::optional<double> parsed = platform::ParseDouble(text);
    const double value = parsed.value_or(0);
    // The 0 that stands in for unreadable text lies inside some of the ranges, so the parse result
    // itself has to be tested. NaN compares false with both limits and would slip through without
    // the isfinite test.
    if (!parsed || !std::isfinite(value) || value < min || value > max)
        throw UsageError(flag + ": expected a number from " + Bound(min) + " to " + Bound(max));
    return value;
}

unsigned long long ParseUnsigned(const std::string& flag, const std::string& text) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use and still reports success, so "12x" is
    // caught only by ptr != end. Empty text, a minus sign and a number too large for the type come
    // back as an error code.
    if (ec != std::errc() || ptr != end)
        throw UsageError(flag + ": expected a whole number from 0 to " +
                         std::to_string(std::numeric_limits<unsigned long long>::max()));
    return value;
}

// Rows count from 0 and have no upper limit here, because the level table is not loaded yet; for
// --map, DrawLevelMap compares the row with the table later.
int ParseLevelRow(const std::string& flag, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The type is signed, so "-1" parses without error and needs the explicit test against 0.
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

// The limit must be at least 1, or no value could pass.
int ParseCount(const std::string& flag, const std::string& text, int max) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The count is read as unsigned long long and compared before it is narrowed, so the cast to
    // int below cannot overflow: it never sees more than max.
    if (ec != std::errc() || ptr != end || value < 1 || value > (unsigned long long)max)
        throw UsageError(flag + ": expected a whole number from 1 to " + std::to_string(max));
    return int(value);
}

using OptionSetter = std::function<void(SimOptions&, const std::string& flag, const std::string& value)>;

// Options that take a value, by flag.
const std::map<std::string, OptionSetter>& ValuedOptions() {
    // The table is built on the first call and shared afterwards, so iterators from separate calls
    // can be compared with each other. Repeating an option overwrites its earlier value, except
    // --config-file and --config, which append in command-line order. The text of --config is
    // stored as given, without a check here. The lower limit of --frame-time is above 0 because
    // RunPlay subtracts the frame time from the time it owes until too little is left, and
    // subtracting 0 would make no progress.
    static const std::map<std::string, OptionSetter> options = {
        {"--scene",
         [](SimOptions& o, auto& f, auto& v) {
             // An empty name would still count as a given scene and so keep the default scene from
             // being used.
             if (v.empty()) throw UsageError(f + ": expected a scene name, got an empty value");
             o.scene = v;
         }},
        {"--seconds", [](SimOptions& o, auto& f, auto& v) { o.seconds = ParseNumber(f, v, 0, 1e6); }},
        {"--timeline", [](SimOptions& o, auto& f, auto& v) { o.timeline = Path(f, v); }},
        {"--data-dir", [](SimOptions& o, auto& f, auto& v) { o.dataDir = Path(f, v); }},
        {"--content-dir", [](SimOptions& o, auto& f, auto& v) { o.contentDir = Path(f, v); }},
        {"--frame-time", [](SimOptions& o, auto& f, auto& v) { o.frameTime = ParseNumber(f, v, 1e-4, 1); }},
        {"--seed", [](SimOptions& o, auto& f, auto& v) { o.seed = ParseUnsigned(f, v); }},
        {"--level", [](SimOptions& o, auto& f, auto& v) { o.level = ParseLevelRow(f, v); }},
        {"--telemetry-dir", [](SimOptions& o, auto& f, auto& v) { o.telemetryDir = Path(f, v); }},
        {"--config-file", [](SimOptions& o, auto& f, auto& v) { o.configFiles.push_back(Path(f, v)); }},
        {"--config", [](SimOptions& o, auto&, auto& v) { o.configOverrides.push_back(v); }},
    };
    return options;
}

// Reads a comma-separated list and keeps the text of each item beside its number. With "1,2.5" the
// first pass takes "1" and moves start to 2; the second finds no comma, takes "2.5" up to the end
// and stops. At least one item is read even from empty text, so a list that is returned is never
// empty.
std::vector<ShotTime> ParseTimes(const std::string& flag, const std::string& text) {
    std::vector<ShotTime> times;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(',', start);
        const std::string item = text.substr(start, end == std::string::npos ? end : end - start);
        // The position is counted from 1 and joined to the flag, so a bad second item is reported
        // as "--at: time 2: expected a number...", which locates it without echoing it.
        const double seconds = ParseNumber(flag + ": time " + std::to_string(times.size() + 1), item, 0, 1e6);
        // Equal times are refused as well as falling ones, so "1,1" fails at time 2.
        if (!times.empty() && seconds <= times.back().seconds)
            throw UsageError(flag + ": times must increase, and time " + std::to_string(times.size() + 1) +
                             " does not");
        times.push_back({item, seconds});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return times;
}

// Joins the commands for an error message, such as "play or bot". Any kind other than Shot and
// Play is written as "bot", so a table entry for a further kind needs its own case here.
std::string Names(const std::vector<Command::Kind>& kinds) {
    std::string names;
    for (Command::Kind kind : kinds)
        names += (names.empty() ? "" : " or ") + std::string(kind == Command::Kind::Shot   ? "shot"
                                                             : kind == Command::Kind::Play ? "play"
                                                                                           : "bot");
    return names;
}

// Options of some commands only, by flag.
using CommandSetter = std::function<void(Command&, const std::string& flag, const std::string& value)>;
// An option that only some commands accept. The setter gets the whole Command rather than
// SimOptions, since its target lies in the part that belongs to one command.
struct CommandOption {
    std::vector<Command::Kind> kinds; // the commands that take it
    CommandSetter set;
};
const std::map<std::string, CommandOption>& CommandOptions() {
    // --record serves two commands and picks its target by the kind in the Command, which works
    // because the verb is read before any option.
    static const std::map<std::string, CommandOption> options = {
        {"--at", {{Command::Kind::Shot}, [](Command& c, auto& f, auto& v) { c.shot.at = ParseTimes(f, v); }}},
        {"--map",
         {{Command::Kind::Shot}, [](Command& c, auto& f, auto& v) { c.shot.map = ParseLevelRow(f, v); }}},
        {"--out", {{Command::Kind::Shot}, [](Command& c, auto& f, auto& v) { c.shot.out = Path(f, v); }}},
        {"--record",
         {{Command::Kind::Play, Command::Kind::Bot},
          [](Command& c, auto& f, auto& v) {
              (c.kind == Command::Kind::Bot ? c.bot.record : c.play.record) = Path(f, v);
          }}},
        {"--levels",
         {{Command::Kind::Bot}, [](Command& c, auto& f, auto& v) { c.bot.levels = ParseCount(f, v, 1000); }}},
        {"--aim-error",
         {{Command::Kind::Bot},
          [](Command& c, auto& f, auto& v) { c.bot.aimError = float(ParseNumber(f, v, 0, 5)); }}},
    };
    return options;
}

} // namespace

// The text is kept by hand, apart from the lookup tables, so a new option or a changed default has
// to be entered here too.
std::string UsageText() {
    return "usage:\n"
           "  numroll                 play the main run headless and print its summary\n"
           "  numroll sim [options]   run the game headless from a scripted timeline\n"
           "  numroll play [options]  play in a window (the mouse is a finger); options of sim, and\n"
           "    --record FILE         write the session's input as a timeline that sim replays\n"
           "  numroll shot [options]  a sim run that also draws frames to PNG files; options of sim, and\n"
           "    --at S1,S2,...        the times of the frames to draw (seconds, increasing)\n"
           "    --out DIR             where the PNG files go (default: the current folder)\n"
           "    --map N               instead, draw level row N from above as DIR/levelN+1.png\n"
           "  numroll bot [options]   play a level (or --scene InfiniteMode) by reading the scene, no\n"
           "                          timeline; prints one JSON line: outcome, cause, reached, par, ...\n"
           "  numroll help            show this text\n"
           "options of sim (and of the main run):\n"
           "  --scene NAME            scene to start in (default: the game's first scene)\n"
           "  --seconds S             seconds of real time to run (default 10, or the main run's length)\n"
           "  --timeline FILE         scripted timeline, a JSON file (see README)\n"
           "  --data-dir DIR          folder of the store and telemetry\n"
           "  --content-dir DIR       folder of the game's data files (default: the built-in one)\n"
           "  --frame-time S          length of one frame (default 1/60)\n"
           "  --seed N                seed of the run's randomness (default 1)\n"
           "  --level N               store level row N (0 = the first level) before the run starts\n"
           "  --telemetry-dir DIR     folder of the telemetry files (default: DATA-DIR/telemetry)\n"
           "  --config-file FILE      settings over content/data/config.json, some or all (repeatable)\n"
           "  --config KEY=VALUE      one setting over both (repeatable; see content/README.md)\n"
           "  --quiet                 do not echo the log to stderr\n"
           "options of bot: those of sim but --timeline, and\n"
           "  --record FILE           write the bot's run as a timeline that sim replays\n"
           "  --levels N              play N levels in a row, pressing next after each (the last too)\n"
           "  --aim-error U           miss the aim by up to U track units, drawn from --seed (default 0)\n";
}

// The arguments start with the verb, without the program's name. If there is no verb, the kind
// keeps the default that Command gives it.
Command ParseCommandLine(const std::vector<std::string>& args) {
    Command command;
    std::size_t i = 0;
    // The rfind call is a test for a leading "--". A single dash does not match it, so "-h" in
    // first place is read as a verb and handled among the commands.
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
        if (flag == "--quiet") {
            o.echoLog = false;
            continue;
        }
        // Parsing goes on after a help request, so an unknown option or a bad value later in the
        // line still throws.
        if (flag == "--help" || flag == "-h") {
            command.kind = Command::Kind::Help;
            continue;
        }
        // --flag VALUE or --flag=VALUE. Neither an unknown option nor a value is ever echoed: either may be
        // the SDK key given to --config.
        const std::size_t equals = flag.find('=');
        const std::string name = flag.substr(0, equals);
        const auto own = CommandOptions().find(name);
        auto option = ValuedOptions().find(name);
        // i has already moved past the option, so it equals the position counted from 1: in "sim
        // --bogus" the message says argument 2.
        if (option == ValuedOptions().end() && own == CommandOptions().end())
            throw UsageError("unknown option, argument " + std::to_string(i) + " (see the options below)");
        std::string value;
        if (equals != std::string::npos) {
            value = flag.substr(equals + 1);
        } else {
            // A value never swallows the option after it: "--config --scene Demo" lacks a value.
            if (i >= args.size() || args[i].rfind("--", 0) == 0) throw UsageError(name + ": missing value");
            // A value that itself begins with "--" can only be given in the --flag=VALUE form.
            value = args[i++];
        }
        if (own != CommandOptions().end()) {
            const std::vector<Command::Kind>& kinds = own->second.kinds;
            // Once help is requested, options of other commands are tolerated, because the kind no
            // longer tells which command was meant.
            if (std::find(kinds.begin(), kinds.end(), command.kind) == kinds.end() &&
                command.kind != Command::Kind::Help)
                throw UsageError(name + ": an option of " + Names(kinds));
            own->second.set(command, name, value);
            continue;
        }
        option->second(o, name, value);
    }
    // map is tested for presence, not for its value, so --map 0 is enough to do without --at.
    if (command.kind == Command::Kind::Shot && command.shot.at.empty() && !command.shot.map)
        throw UsageError("shot: --at is missing (the times of the frames to draw)");
    // --timeline sits in the table shared by all commands, so the bot has to refuse it separately.
    if (command.kind == Command::Kind::Bot && command.sim.timeline)
        throw UsageError("--timeline: the bot plays by itself, it takes no timeline");
    return command;
}

} // namespace app
