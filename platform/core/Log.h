#pragma once
// The engine's log: message and error lines, thread-safe, readable back by tests.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Message, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Message(std::string_view text);
    static void Error(std::string_view text);

    static std::vector<LogLine> Lines();
    static std::vector<std::string> Errors();
    static std::vector<std::string> Messages();
    // True when some line contains `fragment`.
    static bool Contains(std::string_view fragment);
    static void Clear();
    // Echo lines to stderr as they are written (the command line turns this on; tests leave it off).
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, std::string_view text);
};

} // namespace platform
