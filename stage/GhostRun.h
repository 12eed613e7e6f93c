#pragma once

#include <memory>

#include "progress/RunRecord.h"
#include "stage/GhostFigure.h"

class GameScene;

// The stage's side of racing a best run. While a stage is played it
// records the run: every control press and release that reaches the stage
// (at the frame it comes, as the replay tools deliver them) and, for the
// attempt in hand, where the figure is after each step and how it looks.
// When a clear sets a new best time the run is kept (progress/BestRuns.h).
//
// It also races the kept run: when the stage has one and the ghost is on,
// a GhostFigure under the player follows it from the attempt's first press,
// on through a death until the restart, and through the clear to its own
// end at the exit.
//
// None of it changes play: it reads the scene after each step and draws no
// random numbers. Recording allocates only when a run outgrows what was
// reserved for it (a few minutes of play).
class GhostRun final {
public:
    // Under the player and the pickups, over the tiles and the exit.
    static constexpr int kGhostZ = 1;
    static constexpr std::size_t kReservedFrames = 60 * 60 * 3;
    static constexpr std::size_t kReservedEvents = 1024;

    // At the scene's set-up, once its world layer and player exist: starts
    // the record and, unless `withGhost` is false or the setting is off,
    // shows the kept best run.
    void setUp(GameScene& scene, bool withGhost);
    // Stops keeping runs (a watched run is someone else's).
    void stopRecording() { recording_ = false; }
    // Takes the ghost off the stage.
    void dropGhost();

    // A handler of the controls ran with the controls on or off.
    void noteInput(RunRecord::Control control, bool press, bool controlsEnabled);
    // After every frame step of the scene, whatever its state.
    void afterStep(const GameScene& scene);
    // The clear set a new best time: keep this run, once the step that
    // cleared has been recorded.
    void keepAsBest() { keepPending_ = recording_; }

    // The run so far: the events of the whole scene, the figure frames of
    // the attempt in hand.
    RunRecord recorded() const;
    const GhostFigure* ghost() const { return ghost_.get(); }
    // Frames run since the attempt in hand began to play; -1 before that.
    int raceStep() const { return raceStep_; }

private:
    void noteFigure(const GameScene& scene);
    void save(const GameScene& scene) const;

    RunRecord run_;
    std::unique_ptr<GhostFigure> ghost_;
    bool recording_ = true;
    int stepsDone_ = 0;
    bool attemptOpen_ = false;
    bool clearNoted_ = false;
    bool keepPending_ = false;
    int raceStep_ = -1;
    int world_ = 0;
    int stage_ = 0;
};
