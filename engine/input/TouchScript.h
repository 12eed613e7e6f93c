#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace eng {

// Timed touches read from text, so tests and tools can drive the game the way
// a finger would. One event a line:
//
//   <frame> down|move|up|cancel <id> <x> <y>
//
// frame counts from 0 (the first frame run), x and y are design units. Blank
// lines and lines starting with '#' are skipped. A malformed line, a frame
// earlier than the line before, or a finger that is moved or lifted without
// being down (or put down twice) is logged with its line number and skipped.
class TouchScript final {
public:
    enum class Phase { Down, Move, Up, Cancel };

    struct Event {
        int frame = 0;
        Phase phase = Phase::Down;
        int id = 0;
        Vec2 location;
    };

    // Scripts past this are taken for a wrong file rather than read.
    static constexpr long long kMaxFileBytes = 64LL << 20;

    // False (and a log line) when the file cannot be read: missing, not a
    // regular file (a folder, a device), or larger than kMaxFileBytes.
    bool loadFile(const std::string& path);
    void loadText(const std::string& text);

    const std::vector<Event>& events() const { return events_; }
    int skippedLines() const { return skippedLines_; }

    // The events due up to and including `frame` that were not taken yet, in
    // file order. Frames already passed are delivered late rather than lost.
    std::span<const Event> takeDue(int frame);
    bool finished() const { return next_ == events_.size(); }

private:
    bool parseLine(const std::string& line, int lineNumber);
    bool checkFingerState(const Event& event, int lineNumber);
    void skip(int lineNumber, const std::string& why);

    std::vector<Event> events_;
    std::set<int> fingersDown_;
    std::size_t next_ = 0;
    int skippedLines_ = 0;
};

} // namespace eng
