#pragma once

#include <cstddef>

#include "engine/input/KeyListener.h"
#include "engine/core/Ref.h"
#include "progress/RunRecord.h"

class GameScene;

// A recorded run played into a stage for a spectator: before each frame
// step the run's presses and releases of that frame reach the stage through
// the handlers the strips call, dropped while the controls are off, exactly
// as the stage tools' replay runner delivers them. So a watched run ends as
// the replay tool says it does.
//
// The spectator steers nothing: the strips and their arrows are hidden and
// only the exit keys (Escape, B, Start) and the exit button work. The stage
// keeps no records of a watched run: no clear, best time or best run. When
// the run clears, or `kTailFrames` after its last input when it does not,
// the stage waits `kEndPause` seconds and goes on to the stage select.
class WatchedRun final {
public:
    static constexpr int kTailFrames = 600;
    static constexpr float kEndPause = 2.5f;

    explicit WatchedRun(RunRecord run) : run_(std::move(run)) {}

    // Right after the scene is built, before its first step.
    void attach(GameScene& scene);
    void beforeStep(GameScene& scene);
    // The stage was cleared: leave after the pause.
    void finish(GameScene& scene);
    bool finished() const { return finished_; }
    int stepsDone() const { return stepsDone_; }

private:
    void hideControls(GameScene& scene);

    RunRecord run_;
    std::size_t next_ = 0;
    int stepsDone_ = 0;
    bool finished_ = false;
    eng::RefPtr<eng::KeyListener> exitKeys_;
};
