#include "engine/core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {

namespace {

// The sink keeps at most this many lines; past it the older half is dropped,
// so a long session cannot grow memory without bound.
constexpr std::size_t kMaxSinkLines = 8192;

struct LogState {
    std::vector<std::string> lines;
    // Formatting buffer, reused between calls; grows for long lines.
    std::vector<char> buffer = std::vector<char>(1024);
    bool echoToStderr = true;
};

LogState& state() {
    static LogState s;
    return s;
}

void appendToSink(LogState& s, const char* text) {
    if (s.lines.size() >= kMaxSinkLines) {
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxSinkLines / 2);
    }
    s.lines.emplace_back(text);
}

} // namespace

void log(const char* format, ...) {
    LogState& s = state();
    va_list args;
    va_start(args, format);
    va_list retry;
    va_copy(retry, args);
    int needed = std::vsnprintf(s.buffer.data(), s.buffer.size(), format, args);
    va_end(args);
    if (needed < 0) {
        va_end(retry);
        appendToSink(s, "(log: bad format)");
        return;
    }
    if (static_cast<std::size_t>(needed) >= s.buffer.size()) {
        s.buffer.resize(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(s.buffer.data(), s.buffer.size(), format, retry);
    }
    va_end(retry);
    // One call is one line: a caller's trailing newline would leave an empty one.
    while (needed > 0 && s.buffer[static_cast<std::size_t>(needed) - 1] == '\n') {
        s.buffer[static_cast<std::size_t>(--needed)] = '\0';
    }
    appendToSink(s, s.buffer.data());
    if (s.echoToStderr) {
        std::fprintf(stderr, "[quillrun] %s\n", s.buffer.data());
    }
}

const std::vector<std::string>& LogSink::lines() { return state().lines; }

void LogSink::clear() { state().lines.clear(); }

bool LogSink::contains(const std::string& line) { return count(line) > 0; }

int LogSink::count(const std::string& line) {
    const auto& lines = state().lines;
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void LogSink::setEchoToStderr(bool echo) { state().echoToStderr = echo; }

} // namespace eng
