#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PathPoint.h"
#include "Replay.h"

namespace stagetools {

// Plays a replay headless through a StageSession and reports how it ended.
// Events reach the stage before the frame they name. The run stops at the
// clear, or at the replay's "until" frame, or `tailFrames` after its last
// event when it gives none.
class StageSession;

class ReplayRunner final {
public:
    // Called after every frame of a run, dead frames included.
    using FrameObserver = std::function<void(const StageSession&)>;

    static constexpr int kDefaultTailFrames = 600;

    struct Result {
        bool cleared = false;
        // The stage timer of the last attempt: the clear time when cleared.
        float time = 0.0f;
        int gems = 0;
        int gemTotal = 0;
        bool trophy = false;
        // Cleared strictly under the stage's medal time.
        bool medal = false;
        float medalTime = 0.0f;
        int deaths = 0;
        // Frames run, the clearing frame included.
        int frames = 0;

        // "cleared=1 time=08.52 gems=5/6 trophy=1 medal=1 deaths=0 frames=512"
        std::string line() const;
    };

    explicit ReplayRunner(int tailFrames = kDefaultTailFrames) : tailFrames_(tailFrames) {}

    // Plays through the stage scene's own frame loop instead of its plain
    // simulation (StageSession::Stage::throughScene).
    void playThroughScene(bool yes) { throughScene_ = yes; }

    // Needs a HeadlessGame alive. Nothing, with `error` set, when the stage
    // cannot be played.
    std::optional<Result> run(const Replay& replay, std::string* error, const FrameObserver& observe = {});

    // Where the player was, frame by frame, in the last run (not while dead).
    const std::vector<PathPoint>& path() const { return path_; }
    // The path as text: "<frame> <x> <y>" a line, "# attempt N" before each attempt.
    std::string pathText() const;

private:
    int frameLimit(const Replay& replay) const;

    int tailFrames_;
    bool throughScene_ = false;
    std::vector<PathPoint> path_;
};

} // namespace stagetools
