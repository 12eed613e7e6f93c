/*
 * Turns the text form of a run into a RunRecord and back. loadFromFile checks the path and size
 * and hands the whole text to parse, which feeds a LineReader line by line and calls finish when
 * the text runs out. The reader fills the record directly and keeps flags for the headers already
 * seen, which is how it enforces their order. The first failure stops the reading, and the partly
 * filled record is dropped. write goes the other way with the same pose and control words, so a
 * word changed on one side must change on the other.
 */
#include "progress/RunRecord.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Any run of whitespace is one separator, so a carriage return left at the end of a line vanishes
// here too. A blank line gives an empty list.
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
    // from_chars stops at the first character that does not fit, so "12x" fails on ptr, and a
    // number too big for int fails on ec. It would accept a minus sign, so "-0" needs the explicit
    // test.
    if (ec != std::errc() || ptr != end || text.empty() || text[0] == '-' || text[0] == '+') {
        return std::nullopt;
    }
    return value;
}

std::optional<RunRecord::Control> parseControl(const std::string& word) {
    if (word == "left") return RunRecord::Control::Left;
    if (word == "right") return RunRecord::Control::Right;
    if (word == "jump") return RunRecord::Control::Jump;
    return std::nullopt;
}

// The pose words of figure lines, in the order of RunRecord::Pose.
constexpr const char* kPoseNames[] = {"idle",      "run-left",   "run-right", "jump",
                                      "tuck-left", "tuck-right", "wall-left", "wall-right"};

// The position in kPoseNames is cast straight to the enum: "jump" is found at index 3 and becomes
// Pose::Jump. Reordering either list alone would change what existing files mean.
std::optional<RunRecord::Pose> parsePose(const std::string& word) {
    for (std::size_t i = 0; i < std::size(kPoseNames); ++i) {
        if (word == kPoseNames[i]) return static_cast<RunRecord::Pose>(i);
    }
    return std::nullopt;
}

// A decimal number within RunRecord::kMaxCoordinate, nothing else; kept as
// written ones are.
std::optional<float> parseCoordinate(const std::string& text) {
    // strtod converts nothing from an empty string and leaves end at its start, which the length
    // test below would take for a valid 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Written as a negated <= so that "nan", which strtod accepts, fails as well; a plain > would
    // let it through. "inf" fails on the range.
    if (end != text.c_str() + text.size() || !(std::fabs(value) <= RunRecord::kMaxCoordinate)) {
        return std::nullopt;
    }
    return RunRecord::keptCoordinate(value);
}

// Reads the lines one by one and remembers what the file has said so far.
class LineReader {
public:
    // Only references are kept, so the record and the error string must outlive the reader.
    LineReader(RunRecord& replay, std::string& error) : replay_(replay), error_(error) {}

    bool readLine(const std::string& rawLine, int lineNumber) {
        lineNumber_ = lineNumber;
        // Cuts the line at the first '#'. Without one, find gives npos and substr takes the whole
        // line.
        const std::vector<std::string> words = splitWords(rawLine.substr(0, rawLine.find('#')));
        if (words.empty()) {
            keepLeadingNote(rawLine);
            return true;
        }
        const char first = words[0][0];
        // A leading '-' is sent to readEvent as well, so "-5 press left" is told its frame is
        // wrong instead of being called an unknown line.
        if ((first >= '0' && first <= '9') || first == '-') return readEvent(words);
        if (sawEnd_) return fail("a line after \"end\"");
        if (words[0] == "figure") return readFigure(words);
        if (words[0] == "end") return readEnd(words);
        return readHeader(words);
    }

    // Call once after the last line. Line number 0 makes fail leave the number out, since a
    // missing header belongs to no line. "until" is optional and not asked for.
    bool finish() {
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
        // Blank lines have no '#' and add no note. Once a header has been seen, comments are
        // dropped, so write does not bring them back.
        if (hash == std::string::npos || sawMap_ || sawSet_ || sawChar_ || sawUntil_) return;
        std::string note = rawLine.substr(hash + 1);
        // Takes off just the one space that write puts after '#', so notes do not gain or lose
        // indentation on each round trip.
        if (!note.empty() && note[0] == ' ') note.erase(0, 1);
        replay_.notes.push_back(note);
    }

    bool readHeader(const std::vector<std::string>& words) {
        const std::string& key = words[0];
        if (key != "map" && key != "set" && key != "char" && key != "until") {
            return fail("unknown line \"" + key + "\" (expected map, set, char, until, an event or a figure line)");
        }
        // Events are checked against untilFrame as they are read, so an "until" accepted after
        // them would leave the earlier ones unchecked.
        if (!replay_.events.empty() || !replay_.figure.empty()) {
            return fail("\"" + key + "\" after the first event or figure line");
        }
        // A map name containing a space counts as two values and is refused here.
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
        // With 50 characters, 49 is the last index accepted.
        if (!index || *index >= RunRecord::kCharacterCount) {
            return fail("char must be a roster index 0.." + std::to_string(RunRecord::kCharacterCount - 1) +
                        ", not \"" + value + "\"");
        }
        replay_.character = *index;
        return true;
    }

    bool readUntil(const std::string& value) {
        if (sawUntil_) return fail("second \"until\" line");
        sawUntil_ = true;
        const std::optional<int> frame = parseCount(value);
        // 0 is refused because untilFrame uses it to mean that no limit was given.
        if (!frame || *frame == 0) return fail("until must be a frame number above 0, not \"" + value + "\"");
        if (*frame > RunRecord::kMaxFrames) {
            return fail("until " + value + " is past " + std::to_string(RunRecord::kMaxFrames) + " (an hour of play)");
        }
        replay_.untilFrame = *frame;
        return true;
    }

    bool readEvent(const std::vector<std::string>& words) {
        if (!sawMap_ || !sawSet_ || !sawChar_) return fail("event before the map, set and char lines");
        if (words.size() != 3) return fail("an event is \"<frame> press|release left|right|jump\"");
        const std::optional<int> frame = parseCount(words[0]);
        if (!frame) return fail("frame must be a whole number 0 or above, not \"" + words[0] + "\"");
        if (*frame > RunRecord::kMaxFrames) {
            return fail("frame " + words[0] + " is past " + std::to_string(RunRecord::kMaxFrames) + " (an hour of play)");
        }
        if (words[1] != "press" && words[1] != "release") {
            return fail("expected press or release, not \"" + words[1] + "\"");
        }
        const std::optional<RunRecord::Control> control = parseControl(words[2]);
        if (!control) return fail("expected left, right or jump, not \"" + words[2] + "\"");
        // Equal frames are allowed, so one control can be released and another pressed in the same
        // step; they stay in file order.
        if (!replay_.events.empty() && *frame < replay_.events.back().frame) {
            return fail("frame " + words[0] + " comes before the previous event's frame " +
                        std::to_string(replay_.events.back().frame));
        }
        // With "until 900" the last frame an event may have is 899. The first test skips the check
        // when there is no limit.
        if (replay_.untilFrame > 0 && *frame >= replay_.untilFrame) {
            return fail("frame " + words[0] + " is not before the until frame " + std::to_string(replay_.untilFrame));
        }
        replay_.events.push_back({*frame, words[1] == "press", *control});
        return true;
    }

    // "figure <frame> <x> <y> <pose> left|right", each a frame after the last.
    bool readFigure(const std::vector<std::string>& words) {
        if (!sawMap_ || !sawSet_ || !sawChar_) return fail("figure line before the map, set and char lines");
        if (words.size() != 6) return fail("a figure line is \"figure <frame> <x> <y> <pose> left|right\"");
        const std::optional<int> frame = parseCount(words[1]);
        if (!frame || *frame > RunRecord::kMaxFrames) {
            return fail("figure frame must be a whole number from 0 to " + std::to_string(RunRecord::kMaxFrames) +
                        ", not \"" + words[1] + "\"");
        }
        // The first figure line may start at any frame in range; after frame 13 only 14 is
        // accepted, so gaps and repeats both fail.
        if (!replay_.figure.empty() && *frame != replay_.figure.back().frame + 1) {
            return fail("figure frame " + words[1] + " does not follow frame " +
                        std::to_string(replay_.figure.back().frame));
        }
        const std::optional<float> x = parseCoordinate(words[2]);
        const std::optional<float> y = parseCoordinate(words[3]);
        if (!x || !y) {
            return fail("figure position must be two numbers within " +
                        std::to_string(static_cast<int>(RunRecord::kMaxCoordinate)) + ", not \"" + words[2] + " " +
                        words[3] + "\"");
        }
        const std::optional<RunRecord::Pose> pose = parsePose(words[4]);
        if (!pose) return fail("unknown figure pose \"" + words[4] + "\"");
        if (words[5] != "left" && words[5] != "right") {
            return fail("figure facing must be left or right, not \"" + words[5] + "\"");
        }
        replay_.figure.push_back({*frame, *x, *y, *pose, words[5] == "right"});
        return true;
    }

    // A text without "end" still parses; ended then stays false and the caller can tell. A second
    // "end" is refused by readLine through sawEnd_.
    bool readEnd(const std::vector<std::string>& words) {
        if (words.size() != 1) return fail("\"end\" takes no value");
        sawEnd_ = true;
        replay_.ended = true;
        return true;
    }

    bool fail(const std::string& what) {
        error_ = (lineNumber_ > 0 ? std::to_string(lineNumber_) + ": " : std::string()) + what;
        return false;
    }

    RunRecord& replay_;
    std::string& error_;
    int lineNumber_ = 0;
    bool sawMap_ = false;
    bool sawSet_ = false;
    bool sawChar_ = false;
    bool sawUntil_ = false;
    bool sawEnd_ = false;
};

// Callers may pass a null error when they do not want the text. The false result serves saveToFile
// directly.
bool setError(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

} // namespace

std::optional<RunRecord> RunRecord::parse(const std::string& text, const std::string& sourceName, std::string* error) {
    RunRecord replay;
    // A local string gives the reader something to write to even when error is null.
    std::string why;
    LineReader reader(replay, why);
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        if (!reader.readLine(line, ++lineNumber)) {
            setError(error, sourceName + ":" + why);
            return std::nullopt;
        }
    }
    if (!reader.finish()) {
        // The space is added here because finish reports without a line number.
        setError(error, sourceName + ": " + why);
        return std::nullopt;
    }
    return replay;
}

std::optional<RunRecord> RunRecord::loadFromFile(const std::string& path, std::string* error) {
    std::error_code ec;
    // A directory is refused here, while a missing path falls through to the open below and is
    // reported as unreadable. The error_code overloads keep these checks from throwing.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        setError(error, path + ": not a file that can be read");
        return std::nullopt;
    }
    // The limit is 8388608 bytes, and a file of exactly that size passes. If the size query fails,
    // file_size returns the largest unsigned value, which also ends up refused.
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
    // An empty file gives empty text, which parse rejects for having no "map" line.
    return parse(text.str(), path, error);
}

float RunRecord::keptCoordinate(double value) {
    const double scale = std::pow(10.0, kPositionDecimals);
    // Rounds in double and narrows last: 310.256 becomes 31025.6, then 31026, then 310.26.
    return static_cast<float>(std::round(value * scale) / scale);
}

const char* RunRecord::poseName(Pose pose) {
    const auto index = static_cast<std::size_t>(pose);
    // A value outside the enum gives "idle" instead of reading past the table.
    return index < std::size(kPoseNames) ? kPoseNames[index] : kPoseNames[0];
}

const char* RunRecord::controlName(Control control) {
    switch (control) {
    case Control::Left: return "left";
    case Control::Right: return "right";
    case Control::Jump: return "jump";
    }
    return "jump";
}

// The order matters for reading back: notes are only kept above the headers, and headers are
// refused after the first event or figure line.
std::string RunRecord::write() const {
    std::ostringstream out;
    for (const std::string& note : notes) out << "# " << note << "\n";
    out << "map " << mapFile << "\n";
    out << "set " << (nega ? "nega" : "normal") << "\n";
    out << "char " << character << "\n";
    // Left out at 0, since readUntil would refuse "until 0".
    if (untilFrame > 0) out << "until " << untilFrame << "\n";
    for (const Event& event : events) {
        out << event.frame << (event.press ? " press " : " release ") << controlName(event.control) << "\n";
    }
    // For values that parse accepts, the longest line is 55 characters, such as frame 216000 with
    // both positions at -1000000.00 and a ten-letter pose. snprintf would cut anything that did
    // not fit.
    char line[96];
    for (const FigureFrame& at : figure) {
        std::snprintf(line, sizeof line, "figure %d %.*f %.*f %s %s\n", at.frame, kPositionDecimals,
                      static_cast<double>(at.x), kPositionDecimals, static_cast<double>(at.y), poseName(at.pose),
                      at.facingRight ? "right" : "left");
        out << line;
    }
    if (!figure.empty()) out << "end\n";
    return out.str();
}

bool RunRecord::saveToFile(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << write();
    // Closing flushes the buffer before the test, so a write that fails late is still noticed. A
    // failed open leaves the stream failed too, and the same test catches it.
    out.close();
    if (!out) return setError(error, path + ": cannot be written");
    return true;
}

