#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Replay.h"
#include "ReplayRunner.h"

namespace stagetools {

// How much slack a replay's inputs have: a player on a phone is off by a
// frame now and then, so a fair route must survive that.
//
//   - Tolerance: each input alone is moved `frames` earlier, then `frames`
//     later, and the replay rerun. An input whose two shifts both lose the
//     clear is frame-perfect. The later shift is only tried when the earlier
//     one loses.
//   - Jitter: every input at once is moved by a random amount in
//     [-frames, frames]; the runs are counted that still clear.
//
// A shifted input keeps its place among the inputs of the same frame
// (a release moved onto its own press's frame still comes after it). Frames
// never go below 0: the earlier shift of an input at frame 0 is the replay
// itself, as pressing before the stage starts is pressing at its first frame.
//
// Every run goes through the one ReplayRunner given, in this process (the
// stage is rebuilt per run; images and maps stay cached). Needs a
// HeadlessGame alive, as the runner does.
class InputTolerance final {
public:
    struct FramePerfect {
        std::size_t index = 0; // into the replay's events
        Replay::Event event;
    };

    struct ToleranceReport {
        ReplayRunner::Result original;
        std::vector<FramePerfect> framePerfect;
        int runs = 0; // reruns made, the original not counted
    };

    struct JitterReport {
        ReplayRunner::Result original;
        int runs = 0;
        int clears = 0;
    };

    explicit InputTolerance(ReplayRunner& runner) : runner_(runner) {}

    // Nothing, with `error` set, when the stage cannot be played. An original
    // run that does not clear is reported as it is, with no shifts tried.
    std::optional<ToleranceReport> tolerance(const Replay& replay, int frames, std::string* error);
    std::optional<JitterReport> jitter(const Replay& replay, int frames, int runs, std::uint64_t seed,
                                       std::string* error);

    // The replay with event `index` moved by `by` frames (kept in frame order).
    static Replay shifted(const Replay& replay, std::size_t index, int by);
    // Every event moved by its own offset (offsets.size() == events.size()).
    static Replay shifted(const Replay& replay, const std::vector<int>& offsets);

    // "frame-perfect inputs: 2 of 34" and a line per listed input.
    static std::string describe(const Replay& replay, const ToleranceReport& report);

private:
    std::optional<bool> clears(const Replay& replay, std::string* error);

    ReplayRunner& runner_;
};

} // namespace stagetools
