#pragma once

#include <string>
#include <vector>

namespace eng {

// Writes one formatted line (printf rules, no trailing newline needed) to
// stderr and to the in-memory sink.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The lines logged so far, kept in memory so tests can read them.
class LogSink final {
public:
    static const std::vector<std::string>& lines();
    static void clear();
    // True when some line equals `line` exactly.
    static bool contains(const std::string& line);
    // How many lines equal `line` exactly.
    static int count(const std::string& line);
    // Stops (or restarts) the copy to stderr; the sink keeps every line either way.
    static void setEchoToStderr(bool echo);
};

} // namespace eng
