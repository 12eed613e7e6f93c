#pragma once

#include <optional>
#include <string>
#include <vector>

// A recorded run of one stage: which stage and character, the control
// presses and releases at the frames they happen, and, for a best run, where
// the figure was on every frame of the clearing attempt and how it looked.
// The stage keeps its best run in this form, the stage tools play it, and
// `quillrun --watch` shows it.
//
// Frame 0 is the first frame step of the stage scene; an event at frame f
// reaches the stage just before step f, as a touch would. A figure line at
// frame f holds the figure as step f left it (f counts the steps done, as
// the stage tools' path lines do).
//
// Text form, one item a line, '#' starts a comment:
//   map w1s3.tmx
//   set normal            (or: set nega)
//   char 0                (roster index 0..49)
//   until 900             (optional: stop at this frame if not cleared)
//   12 press right
//   40 press jump
//   52 release jump
//   figure 13 310.25 162.00 run-right right    (optional, any number)
//   end                   (optional: the last line of a file written whole)
// The headers come before the first event or figure line; events never go
// back in time; figure lines follow each other a frame apart. write() ends
// a record with figure frames with "end", so a file cut short at a line's
// end is told from a whole one. A file without these lines reads exactly as
// replays always have.
class RunRecord final {
public:
    enum class Control { Left, Right, Jump };

    struct Event {
        int frame = 0;
        bool press = true;
        Control control = Control::Right;
        bool operator==(const Event&) const = default;
    };

    // The figure's poses, as the player shows them.
    enum class Pose { Idle, RunLeft, RunRight, Jump, TuckLeft, TuckRight, WallLeft, WallRight };

    struct FigureFrame {
        int frame = 0;
        float x = 0.0f;
        float y = 0.0f;
        Pose pose = Pose::Idle;
        bool facingRight = false;
        bool operator==(const FigureFrame&) const = default;
    };

    static constexpr int kCharacterCount = 50;
    // Frames past an hour of play, and files past a few megabytes, are
    // taken for a broken record: a run and its recorded path stay bounded.
    static constexpr int kMaxFrames = 60 * 60 * 60;
    static constexpr long long kMaxFileBytes = 8LL << 20;
    // Figure positions are kept to this many decimals (the tools' path lines too).
    static constexpr int kPositionDecimals = 2;
    // Far past any map; a figure line beyond it is broken.
    static constexpr double kMaxCoordinate = 1.0e6;
    // A position as the text keeps it: rounded to kPositionDecimals.
    static float keptCoordinate(double value);

    // Reads the text form. On failure returns nothing and `error` says
    // "<sourceName>:<line>: <what is wrong>".
    static std::optional<RunRecord> parse(const std::string& text, const std::string& sourceName, std::string* error);
    static std::optional<RunRecord> loadFromFile(const std::string& path, std::string* error);

    // The text form; parse(write()) gives the same record back (positions
    // as written, to kPositionDecimals).
    std::string write() const;
    bool saveToFile(const std::string& path, std::string* error) const;

    static const char* controlName(Control control);
    static const char* poseName(Pose pose);

    std::string mapFile;
    bool nega = false;
    int character = 0;
    // 0: no limit of its own (the runner's default applies).
    int untilFrame = 0;
    std::vector<Event> events;
    // The clearing attempt, frame by frame; empty for a hand-made replay.
    std::vector<FigureFrame> figure;
    // The text read ended with "end" (not compared, not kept by write()
    // on its own: write() adds it after figure frames).
    bool ended = false;
    // Comment lines at the top of the file (without the "# "); kept by write().
    std::vector<std::string> notes;

    bool operator==(const RunRecord& other) const {
        return mapFile == other.mapFile && nega == other.nega && character == other.character &&
               untilFrame == other.untilFrame && events == other.events && figure == other.figure;
    }
};
