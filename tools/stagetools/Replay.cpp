/*
 * Turns the text form of a replay into a Replay and back. parse() feeds the lines to a LineReader,
 * which fills the replay in place, enforces the order of notes, headers and events, and stops at
 * the first error. finish() then checks that the required headers were there. loadFromFile() and
 * saveToFile() put file access around parse() and write(), and write() puts its lines in the order
 * the reader demands.
 */
#include "Replay.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace stagetools {

namespace {

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// A whole non-negative decimal number, nothing else (no sign, no spaces).
std::optional<int> parseCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "7x" fails on ptr, while an empty
    // or too large number fails on ec. It does accept a minus, so "-0" needs the sign test.
    // Leading zeros pass: "007" is 7.
    if (ec != std::errc() || ptr != end || text.empty() || text[0] == '-' || text[0] == '+') {
        return std::nullopt;
    }
    return value;
}

std::optional<Replay::Control> parseControl(const std::string& word) {
    if (word == "left") return Replay::Control::Left;
    if (word == "right") return Replay::Control::Right;
    if (word == "jump") return Replay::Control::Jump;
    return std::nullopt;
}

// Reads the lines one by one and remembers what the file has said so far.
class LineReader {
public:
    // Both references are kept, so the replay and the error text must outlive the reader.
    LineReader(Replay& replay, std::string& error) : replay_(replay), error_(error) {}

    bool readLine(const std::string& rawLine, int lineNumber) {
        lineNumber_ = lineNumber;
        // Everything from '#' on is cut before splitting; with no '#', find gives npos and the
        // whole line stays. Blank and comment-only lines both end up with no words.
        const std::vector<std::string> words = splitWords(rawLine.substr(0, rawLine.find('#')));
        if (words.empty()) {
            keepLeadingNote(rawLine);
            return true;
        }
        const char first = words[0][0];
        // A leading minus also counts as an event, so "-5 press left" is told about its frame
        // number instead of being called an unknown line.
        if ((first >= '0' && first <= '9') || first == '-') return readEvent(words);
        return readHeader(words);
    }

    bool finish() {
        // Line number 0 makes fail() leave out the number, since a missing header belongs to no
        // line. "until" is optional and not checked here.
        lineNumber_ = 0;
        if (!sawMap_) return fail("no \"map\" line");
        if (!sawSet_) return fail("no \"set\" line");
        if (!sawChar_) return fail("no \"char\" line");
        return true;
    }

private:
    // Comment lines above the first header are the file's notes.
    void keepLeadingNote(const std::string& rawLine) {
        const std::size_t hash = rawLine.find('#');
        // Once any header has been seen, later comments are dropped, so they don't come back from
        // write().
        if (hash == std::string::npos || sawMap_ || sawSet_ || sawChar_ || sawUntil_) return;
        std::string note = rawLine.substr(hash + 1);
        // Only one space goes, the one write() adds after '#', so deeper indentation survives a
        // load and save.
        if (!note.empty() && note[0] == ' ') note.erase(0, 1);
        replay_.notes.push_back(note);
    }

    bool readHeader(const std::vector<std::string>& words) {
        const std::string& key = words[0];
        if (key != "map" && key != "set" && key != "char" && key != "until") {
            return fail("unknown line \"" + key + "\" (expected map, set, char, until or an event)");
        }
        // readEvent() checks each event against untilFrame as it arrives, so an "until" coming
        // later would leave earlier events unchecked.
        if (!replay_.events.empty()) return fail("\"" + key + "\" after the first event");
        if (words.size() != 2) return fail("\"" + key + "\" takes exactly one value");
        const std::string& value = words[1];
        if (key == "map") return readMap(value);
        if (key == "set") return readSet(value);
        if (key == "char") return readChar(value);
        return readUntil(value);
    }

    bool readMap(const std::string& value) {
        if (sawMap_) return fail("second \"map\" line");
        sawMap_ = true;
        replay_.mapFile = value;
        return true;
    }

    bool readSet(const std::string& value) {
        if (sawSet_) return fail("second \"set\" line");
        sawSet_ = true;
        if (value != "normal" && value != "nega") return fail("set must be normal or nega, not \"" + value + "\"");
        replay_.nega = value == "nega";
        return true;
    }

    bool readChar(const std::string& value) {
        if (sawChar_) return fail("second \"char\" line");
        sawChar_ = true;
        const std::optional<int> index = parseCount(value);
        // The index must stay below kCharacterCount; the count itself is already refused.
        if (!index || *index >= Replay::kCharacterCount) {
            return fail("char must be a roster index 0.." + std::to_string(Replay::kCharacterCount - 1) +
                        ", not \"" + value + "\"");
        }
        replay_.character = *index;
        return true;
    }

    bool readUntil(const std::string& value) {
        if (sawUntil_) return fail("second \"until\" line");
        sawUntil_ = true;
        const std::optional<int> frame = parseCount(value);
        // 0 is refused because untilFrame counts as unset unless it is above 0, both in
        // readEvent() and in write().
        if (!frame || *frame == 0) return fail("until must be a frame number above 0, not \"" + value + "\"");
        if (*frame > Replay::kMaxFrames) {
            return fail("until " + value + " is past " + std::to_string(Replay::kMaxFrames) + " (an hour of play)");
        }
        replay_.untilFrame = *frame;
        return true;
    }

    bool readEvent(const std::vector<std::string>& words) {
        if (!sawMap_ || !sawSet_ || !sawChar_) return fail("event before the map, set and char lines");
        if (words.size() != 3) return fail("an event is \"<frame> press|release left|right|jump\"");
        const std::optional<int> frame = parseCount(words[0]);
        if (!frame) return fail("frame must be a whole number 0 or above, not \"" + words[0] + "\"");
        if (*frame > Replay::kMaxFrames) {
            return fail("frame " + words[0] + " is past " + std::to_string(Replay::kMaxFrames) + " (an hour of play)");
        }
        if (words[1] != "press" && words[1] != "release") {
            return fail("expected press or release, not \"" + words[1] + "\"");
        }
        const std::optional<Replay::Control> control = parseControl(words[2]);
        if (!control) return fail("expected left, right or jump, not \"" + words[2] + "\"");
        // Frames may repeat but not go back, so two events on one frame keep their order from the
        // file.
        if (!replay_.events.empty() && *frame < replay_.events.back().frame) {
            return fail("frame " + words[0] + " comes before the previous event's frame " +
                        std::to_string(replay_.events.back().frame));
        }
        // With until 600, an event on frame 599 is the last one accepted.
        if (replay_.untilFrame > 0 && *frame >= replay_.untilFrame) {
            return fail("frame " + words[0] + " is not before the until frame " + std::to_string(replay_.untilFrame));
        }
        replay_.events.push_back({*frame, words[1] == "press", *control});
        return true;
    }

    bool fail(const std::string& what) {
        // parse() puts the source name in front, giving "run:12: ..." for a line and "run: ..."
        // for the whole file.
        error_ = (lineNumber_ > 0 ? std::to_string(lineNumber_) + ": " : std::string()) + what;
        return false;
    }

    Replay& replay_;
    std::string& error_;
    int lineNumber_ = 0;
    bool sawMap_ = false;
    bool sawSet_ = false;
    bool sawChar_ = false;
    bool sawUntil_ = false;
};

// Returns false so that a caller returning bool can report and leave in one statement. A null
// error means the caller doesn't want the text.
bool setError(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

} // namespace

std::optional<Replay> Replay::parse(const std::string& text, const std::string& sourceName, std::string* error) {
    Replay replay;
    std::string why;
    LineReader reader(replay, why);
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // The count goes up before the call, so the first line is 1. A partly filled replay is
        // never handed out.
        if (!reader.readLine(line, ++lineNumber)) {
            setError(error, sourceName + ":" + why);
            return std::nullopt;
        }
    }
    if (!reader.finish()) {
        setError(error, sourceName + ": " + why);
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> Replay::loadFromFile(const std::string& path, std::string* error) {
    std::error_code ec;
    // A path that doesn't exist passes both checks and is reported by the failed open below. The
    // error_code overloads keep these queries from throwing.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        setError(error, path + ": not a file that can be read");
        return std::nullopt;
    }
    // The size is checked before the content is read into memory. If it can't be found out,
    // file_size gives the largest possible value, which is refused here too.
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > kMaxFileBytes) {
        setError(error, path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, path + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

const char* Replay::controlName(Control control) {
    switch (control) {
    case Control::Left: return "left";
    case Control::Right: return "right";
    case Control::Jump: return "jump";
    }
    // Reached only if control holds none of the three values above.
    return "jump";
}

std::string Replay::write() const {
    std::ostringstream out;
    // Notes must come before "map", as the reader ignores comments after the first header.
    for (const std::string& note : notes) out << "# " << note << "\n";
    out << "map " << mapFile << "\n";
    out << "set " << (nega ? "nega" : "normal") << "\n";
    out << "char " << character << "\n";
    // An unset limit is left out, because readUntil() would refuse a 0.
    if (untilFrame > 0) out << "until " << untilFrame << "\n";
    for (const Event& event : events) {
        out << event.frame << (event.press ? " press " : " release ") << controlName(event.control) << "\n";
    }
    return out.str();
}

bool Replay::saveToFile(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << write();
    // Closing flushes the buffer, so a write that fails only at that point still shows in the test
    // below. A failed open shows there as well. The old content is already gone by then, since
    // opening truncates the file.
    out.close();
    if (!out) return setError(error, path + ": cannot be written");
    return true;
}

} // namespace stagetools
