/*
 * Parses touch events from text and hands them out frame by frame. loadFile checks the file and
 * passes its text to loadText, which sends each meaningful line through parseLine; accepted events
 * land in events_ in rising frame order. takeDue then moves next_ forward through that list, and
 * loading again starts everything from zero.
 */
#include "engine/input/TouchScript.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {

bool parsePhase(const std::string& word, TouchScript::Phase& phase) {
    if (word == "down") {
        phase = TouchScript::Phase::Down;
    } else if (word == "move") {
        phase = TouchScript::Phase::Move;
    } else if (word == "up") {
        phase = TouchScript::Phase::Up;
    } else if (word == "cancel") {
        phase = TouchScript::Phase::Cancel;
    } else {
        return false;
    }
    return true;
}

// Carriage return counts as blank, so empty lines of a file with Windows line ends are skipped
// without being counted as errors. A '#' may be indented.
bool isBlankOrComment(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

} // namespace

bool TouchScript::loadFile(const std::string& path) {
    *this = TouchScript();
    // With an error code these filesystem calls report failure through their result instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        log("touches: cannot read %s", path.c_str());
        return false;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        log("touches: cannot read %s: not a regular file", path.c_str());
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        log("touches: cannot read %s: larger than %lld bytes", path.c_str(), static_cast<long long>(kMaxFileBytes));
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!in && !in.eof()) {
        log("touches: cannot read %s", path.c_str());
        return false;
    }
    // The size was checked before reading, so the cut holds the limit even if the file grew in
    // between.
    loadText(text.substr(0, static_cast<std::size_t>(kMaxFileBytes)));
    return true;
}

void TouchScript::loadText(const std::string& text) {
    *this = TouchScript();
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!isBlankOrComment(line)) {
            parseLine(line, lineNumber);
        }
    }
}

bool TouchScript::parseLine(const std::string& line, int lineNumber) {
    std::istringstream words(line);
    Event event;
    std::string phaseWord;
    std::string extra;
    // Reading one more word must fail, otherwise the line has trailing text and is rejected.
    if (!(words >> event.frame >> phaseWord >> event.id >> event.location.x >> event.location.y) ||
        (words >> extra)) {
        skip(lineNumber, "expected \"<frame> down|move|up|cancel <id> <x> <y>\"");
        return false;
    }
    if (!parsePhase(phaseWord, event.phase)) {
        skip(lineNumber, "unknown phase \"" + phaseWord + "\"");
        return false;
    }
    if (event.frame < 0 || event.id < 0) {
        skip(lineNumber, "frame and finger id must not be negative");
        return false;
    }
    if (!std::isfinite(event.location.x) || !std::isfinite(event.location.y)) {
        skip(lineNumber, "position is not a finite number");
        return false;
    }
    // Equal frames are allowed, so several fingers can act in one frame. takeDue depends on this
    // order, because it stops at the first later frame.
    if (!events_.empty() && event.frame < events_.back().frame) {
        skip(lineNumber, "frame goes backwards");
        return false;
    }
    // This check comes last because it changes fingersDown_; a line rejected for another reason
    // must not leave a finger marked as down.
    if (!checkFingerState(event, lineNumber)) {
        return false;
    }
    events_.push_back(event);
    return true;
}

bool TouchScript::checkFingerState(const Event& event, int lineNumber) {
    const bool down = fingersDown_.count(event.id) != 0;
    if (event.phase == Phase::Down) {
        if (down) {
            skip(lineNumber, "finger " + std::to_string(event.id) + " is already down");
            return false;
        }
        fingersDown_.insert(event.id);
        return true;
    }
    if (!down) {
        skip(lineNumber, "finger " + std::to_string(event.id) + " is not down");
        return false;
    }
    if (event.phase == Phase::Up || event.phase == Phase::Cancel) {
        fingersDown_.erase(event.id);
    }
    return true;
}

void TouchScript::skip(int lineNumber, const std::string& why) {
    ++skippedLines_;
    log("touches: line %d skipped: %s", lineNumber, why.c_str());
}

// With events at frames 0, 0 and 3, takeDue(2) returns the first two and takeDue(3) the third. The
// span points into events_, so it is valid only until the next load.
std::span<const TouchScript::Event> TouchScript::takeDue(int frame) {
    const std::size_t first = next_;
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        ++next_;
    }
    return {events_.data() + first, next_ - first};
}

} // namespace eng
