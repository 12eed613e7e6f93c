#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "HeldControls.h"
#include "Replay.h"
#include "StageSession.h"
#include "WorkerPool.h"
#include "engine/core/Rect.h"
#include "stage/StageSim.h"

namespace stagetools {

// Tries every way of holding the controls from the end of each of a set of
// partial runs, spread over a pool of worker processes. A worker plays a run
// once, to the decision frame, in the stage's plain simulation (StageSim),
// and each choice goes on from a copy of it. Results come back as fixed-size
// reports.
class BranchEvaluator final {
public:
    // One partial run: its events so far and what they leave held.
    struct Run {
        std::vector<Replay::Event> events;
        HeldControls held;
    };

    // How one choice played out over its window.
    struct Report {
        std::int32_t run = -1;
        std::int32_t choice = -1;
        std::int32_t endFrame = 0;
        float x = 0, y = 0;
        float velocityX = 0, velocityY = 0;
        float elapsed = 0;
        // Bit i: the i-th object of the gem group (trophy included) is taken.
        std::uint64_t taken = 0;
        // Bit i: the i-th exit key is taken.
        std::uint8_t keys = 0;
        std::int32_t simulatedFrames = 0;
        std::uint8_t cleared = 0, dead = 0, inTarget = 0;
        std::uint8_t jumping = 0, doubleJumped = 0, clinging = 0;
    };

    // How a choice fared with one of its inputs moved by a frame (variant
    // 2i + 1: the i-th input of the choice a frame earlier, 2i + 2: a frame
    // later), or as made (variant 0), played on with the choice held.
    struct ShiftReport {
        static constexpr int kVariants = 7;  // a choice makes at most three inputs
        std::int32_t task = -1;
        std::int32_t variant = -1;
        // The frame of the death, or 0 when the variant lived to the end of its horizon.
        std::int32_t deathFrame = 0;
        // Where the variant ended (map space) and what it had taken.
        float x = 0, y = 0;
        std::uint64_t taken = 0;
        std::uint8_t keys = 0;
        std::uint8_t cleared = 0;
        // 0: no such input (or none before frame 0): nothing to compare.
        std::uint8_t used = 0;
    };
    // One choice to try shifted: a run and the choice made at the decision frame.
    struct ShiftTask {
        Run run;
        int choice = 0;
    };

    BranchEvaluator(StageSession::Stage stage, std::optional<eng::Rect> target, int workers);
    ~BranchEvaluator();
    BranchEvaluator(const BranchEvaluator&) = delete;
    BranchEvaluator& operator=(const BranchEvaluator&) = delete;

    // For every run and every choice of HeldControls::all(): the choice's
    // events at `frame`, then up to `window` frames (less at a clear, a death
    // or on reaching the target). Reports come sorted by run, then choice; a
    // run whose worker failed has none. The workers start at the first call,
    // as copies of this process.
    std::vector<Report> evaluate(const std::vector<Run>& runs, int frame, int window);
    // For every task, each input of its choice alone a frame earlier and a
    // frame later, and the choice as made, each played from the decision
    // `frame` to `frame + horizon` (less at a clear or a death). Reports come
    // sorted by task, then variant; a task whose worker failed has none.
    std::vector<ShiftReport> evaluateShifts(const std::vector<ShiftTask>& tasks, int frame, int horizon);
    // False once every worker process has died (or none could be started).
    bool hasWorkers() const { return pool_ && pool_->liveWorkers() > 0; }

private:
    // A copy of the stage and the frame it is at.
    struct Branch {
        StageSim sim;
        int frame = 0;
        void apply(const Replay::Event& event);
        void step();
    };

    void work(const std::string& task, int out) const;
    bool playRunTo(const Run& run, int frame, Branch& branch) const;
    void evaluateRun(const Run& run, int index, int frame, int window, int out) const;
    Report playChoice(Branch& branch, const Run& run, int choice, int window) const;
    bool reachedTarget(const StageSim& stage) const;
    static void takenPickups(const StageSim& stage, std::uint64_t& gems, std::uint8_t& keys);
    void shiftEachInput(const Run& run, int index, int choice, int frame, int horizon, int out) const;
    void startPool();

    StageSession::Stage stage_;
    std::optional<eng::Rect> target_;
    int workers_;
    std::unique_ptr<WorkerPool> pool_;
};

} // namespace stagetools
