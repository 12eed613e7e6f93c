#pragma once

#include <optional>
#include <string>
#include <vector>

namespace stagetools {

// A recorded run of one stage: which stage and character, then the control
// presses and releases at the frames they happen. Frame 0 is the first frame
// step of the stage scene; an event at frame f reaches the stage just before
// step f, as a touch would.
//
// Text form, one item a line, '#' starts a comment:
//   map w1s3.tmx
//   set normal            (or: set nega)
//   char 0                (roster index 0..49)
//   until 900             (optional: stop at this frame if not cleared)
//   12 press right
//   40 press jump
//   52 release jump
// The three headers come before the first event; events never go back in time.
class Replay final {
public:
    enum class Control { Left, Right, Jump };

    struct Event {
        int frame = 0;
        bool press = true;
        Control control = Control::Right;
        bool operator==(const Event&) const = default;
    };

    static constexpr int kCharacterCount = 50;
    // Frames past an hour of play, and files past a few megabytes, are
    // taken for a broken replay: a run and its recorded path stay bounded.
    static constexpr int kMaxFrames = 60 * 60 * 60;
    static constexpr long long kMaxFileBytes = 8LL << 20;

    // Reads the text form. On failure returns nothing and `error` says
    // "<sourceName>:<line>: <what is wrong>".
    static std::optional<Replay> parse(const std::string& text, const std::string& sourceName, std::string* error);
    static std::optional<Replay> loadFromFile(const std::string& path, std::string* error);

    // The text form; parse(write()) gives the same replay back.
    std::string write() const;
    bool saveToFile(const std::string& path, std::string* error) const;

    static const char* controlName(Control control);

    std::string mapFile;
    bool nega = false;
    int character = 0;
    // 0: no limit of its own (the runner's default applies).
    int untilFrame = 0;
    std::vector<Event> events;
    // Comment lines at the top of the file (without the "# "); kept by write().
    std::vector<std::string> notes;

    bool operator==(const Replay& other) const {
        return mapFile == other.mapFile && nega == other.nega && character == other.character &&
               untilFrame == other.untilFrame && events == other.events;
    }
};

} // namespace stagetools
