/*
 * Keeps log lines in one process-wide list behind a mutex, with an optional echo to stderr.
 * Message and Error both go through Write, and Lines hands out a copy of the list, so a caller can
 * walk it while another thread writes. Lines stay in memory until Clear.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    bool echo = false;
};
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.push_back({level, std::string(text)});
    // The length is passed because a string_view need not end in a null. Printing under the lock
    // keeps echoed lines in the list's order.
    if (s.echo)
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(text.size()),
                     text.data());
}

void Log::Message(std::string_view text) {
    Write(LogLevel::Message, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.lines;
}

// Filters the copy from Lines(), so the mutex is not held during the loop.
static std::vector<std::string> LinesOf(LogLevel level) {
    std::vector<std::string> out;
    for (auto& l : Log::Lines())
        if (l.level == level) out.push_back(l.text);
    return out;
}

std::vector<std::string> Log::Errors() {
    return LinesOf(LogLevel::Error);
}
std::vector<std::string> Log::Messages() {
    return LinesOf(LogLevel::Message);
}

bool Log::Contains(std::string_view fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& l : s.lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

} // namespace platform
