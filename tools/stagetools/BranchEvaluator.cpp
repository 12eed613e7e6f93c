/*
 * Tries out many continuations of recorded input runs in a pool of workers and gathers fixed-size
 * reports. evaluate and evaluateShifts pack each run into a byte string, pass the strings to the
 * pool, then copy the returned bytes into records and sort them. On the worker side, work unpacks
 * a string and replays the run once from the stage's start; each choice or shifted variant then
 * continues from its own copy of that simulation, so the costly common part is not repeated.
 */
#include "BranchEvaluator.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "stage/StageSim.h"

namespace stagetools {

namespace {

// POSIX keeps a pipe write of up to PIPE_BUF bytes in one piece, so it cannot mix with another
// writer's bytes.
static_assert(sizeof(BranchEvaluator::Report) < PIPE_BUF, "a report must be written in one piece");

// What a worker is asked to do, ahead of the run's held controls and events.
struct Task {
    enum Kind : std::int32_t { Choices, Shifts };
    // Position in the caller's list, copied into the report so that results can be matched to
    // their runs.
    std::int32_t run = 0;
    std::int32_t frame = 0;
    // Choices: the frames each choice is played; Shifts: the horizon.
    std::int32_t window = 0;
    // evaluate fills in only the first three fields and relies on this default.
    Kind kind = Choices;
    // Shifts: the choice whose inputs are moved.
    std::int32_t choice = 0;
};

// Three 32-bit fields without padding, so an event is exactly 12 bytes in the task string.
struct WireEvent {
    std::int32_t frame;
    std::int32_t press;
    std::int32_t control;
};

// Copies the raw bytes of the value, so T must be trivially copyable and hold no pointers.
template <typename T>
void append(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// On too few bytes it returns false and leaves both at and value unchanged; decodeTask relies on
// that to detect a torn event. memcpy is used because the position may not be aligned for T.
template <typename T>
bool take(const std::string& bytes, std::size_t& at, T& value) {
    if (bytes.size() - at < sizeof value) return false;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

// The layout is the task, held run, held jump, then the events up to the end of the string. No
// event count is stored, and decodeTask must read in the same order.
std::string encodeTask(const Task& task, const BranchEvaluator::Run& run) {
    std::string bytes;
    append(bytes, task);
    append(bytes, static_cast<std::int32_t>(run.held.run));
    append(bytes, static_cast<std::int32_t>(run.held.jump));
    for (const Replay::Event& e : run.events) {
        append(bytes, WireEvent{e.frame, e.press ? 1 : 0, static_cast<std::int32_t>(e.control)});
    }
    return bytes;
}

bool decodeTask(const std::string& bytes, Task& task, BranchEvaluator::Run& run) {
    std::size_t at = 0;
    std::int32_t heldRun = 0;
    std::int32_t heldJump = 0;
    if (!take(bytes, at, task) || !take(bytes, at, heldRun) || !take(bytes, at, heldJump)) return false;
    run.held = HeldControls(static_cast<HeldControls::Run>(heldRun), heldJump != 0);
    WireEvent e{};
    while (take(bytes, at, e)) run.events.push_back({e.frame, e.press != 0, static_cast<Replay::Control>(e.control)});
    // Bytes left over mean a cut-off event. The fixed part takes 20 + 8 = 28 bytes, so two events
    // make 52; a string of 50 would stop at 40 and be rejected.
    return at == bytes.size();
}

template <typename Record>
void writeReport(int out, const Record& report) {
    ssize_t written = -1;
    do {
        written = ::write(out, &report, sizeof report);
    } while (written < 0 && errno == EINTR);
}

} // namespace

BranchEvaluator::BranchEvaluator(StageSession::Stage stage, std::optional<eng::Rect> target, int workers)
    : stage_(std::move(stage)), target_(target), workers_(std::max(1, workers)) {
    stage_.throughScene = false;
}

BranchEvaluator::~BranchEvaluator() = default;

// The pool is made on first use and then shared by both kinds of task. Its callback holds this, so
// the evaluator must not move while the pool exists.
void BranchEvaluator::startPool() {
    if (!pool_) {
        pool_ = std::make_unique<WorkerPool>(workers_, [this](const std::string& task, int out) { work(task, out); });
    }
}

std::vector<BranchEvaluator::Report> BranchEvaluator::evaluate(const std::vector<Run>& runs, int frame,
                                                                int window) {
    startPool();
    std::vector<std::string> tasks;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        tasks.push_back(encodeTask(Task{static_cast<std::int32_t>(i), frame, window}, runs[i]));
    }
    // The last argument is the number of reports expected per task, here one for each choice.
    const std::string bytes = pool_->run(tasks, sizeof(Report), HeldControls::all().size());
    std::vector<Report> reports(bytes.size() / sizeof(Report));
    if (!reports.empty()) std::memcpy(reports.data(), bytes.data(), reports.size() * sizeof(Report));
    // Sorting makes the order of the result independent of which worker finished first.
    std::sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) {
        return std::pair(a.run, a.choice) < std::pair(b.run, b.choice);
    });
    return reports;
}

std::vector<BranchEvaluator::ShiftReport> BranchEvaluator::evaluateShifts(const std::vector<ShiftTask>& tasks,
                                                                          int frame, int horizon) {
    startPool();
    std::vector<std::string> encoded;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const Task header{static_cast<std::int32_t>(i), frame, horizon, Task::Shifts, tasks[i].choice};
        encoded.push_back(encodeTask(header, tasks[i].run));
    }
    // shiftEachInput reports every variant, even one it cannot play, to match this count per task.
    const std::string bytes = pool_->run(encoded, sizeof(ShiftReport), ShiftReport::kVariants);
    std::vector<ShiftReport> reports(bytes.size() / sizeof(ShiftReport));
    if (!reports.empty()) std::memcpy(reports.data(), bytes.data(), reports.size() * sizeof(ShiftReport));
    std::sort(reports.begin(), reports.end(), [](const ShiftReport& a, const ShiftReport& b) {
        return std::pair(a.task, a.variant) < std::pair(b.task, b.variant);
    });
    return reports;
}

// In a worker process: one run's choices, or one choice's shifted inputs.
void BranchEvaluator::work(const std::string& task, int out) const {
    Task header;
    Run run;
    // An unreadable task yields no report.
    if (!decodeTask(task, header, run)) return;
    if (header.kind == Task::Shifts) {
        shiftEachInput(run, header.run, header.choice, header.frame, header.window, out);
    } else {
        evaluateRun(run, header.run, header.frame, header.window, out);
    }
}

// The stage as the run leaves it just before `frame`, played from its
// start; false when the stage cannot be set up.
bool BranchEvaluator::playRunTo(const Run& run, int frame, Branch& branch) const {
    StageSession session;
    if (!session.start(stage_, nullptr)) return false;
    branch.sim = session.sim();
    branch.frame = 0;
    std::size_t next = 0;
    while (branch.frame < frame) {
        // Events of a frame are applied before the step that leaves it. The loop stops at the
        // first later event, so events must be in frame order; those at the target frame itself
        // are left to the caller.
        for (; next < run.events.size() && run.events[next].frame <= branch.frame; ++next) {
            branch.apply(run.events[next]);
        }
        branch.step();
    }
    return true;
}

void BranchEvaluator::Branch::apply(const Replay::Event& event) {
    sim.apply(StageSession::simControl(event.control), event.press);
}

// The counter must advance with the simulation, because event frames are compared against it.
void BranchEvaluator::Branch::step() {
    sim.step();
    ++frame;
}

// The run is played to the frame before the decision; each variant goes on
// from a copy of the stage there, with the run's later events and the
// choice's inputs (one of them moved) merged in frame order.
void BranchEvaluator::shiftEachInput(const Run& run, int index, int choice, int frame, int horizon, int out) const {
    const std::vector<Replay::Event> inputs =
        run.held.eventsTo(HeldControls::all()[static_cast<std::size_t>(choice)], frame);
    // One frame early, so that an input moved from frame 100 to 99 can still be applied. Frame 0
    // has nothing before it.
    const int copyFrame = std::max(0, frame - 1);
    Branch start;
    if (!playRunTo(run, copyFrame, start)) return;
    std::vector<Replay::Event> later;
    for (int variant = 0; variant < ShiftReport::kVariants; ++variant) {
        ShiftReport report;
        report.task = index;
        report.variant = variant;
        // Variant 0 moves nothing; 1 and 2 move input 0 one frame earlier and later, 3 and 4 do
        // the same to input 1. For variant 0 this index wraps to a huge value, so each use is
        // guarded by variant > 0.
        const std::size_t moved = static_cast<std::size_t>(variant - 1) / 2;
        const int shift = variant == 0 ? 0 : (variant % 2 == 1 ? -1 : 1);
        // There is no such input, or the move would land before the copied frame, as from 0 to -1.
        // The report still goes out, without used being set.
        if (variant > 0 && (moved >= inputs.size() || frame + shift < copyFrame)) {
            writeReport(out, report);
            continue;
        }
        later.clear();
        for (const Replay::Event& e : run.events) {
            // Earlier events were already applied by playRunTo.
            if (e.frame >= copyFrame) later.push_back(e);
        }
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            Replay::Event e = inputs[i];
            if (variant > 0 && i == moved) e.frame += shift;
            later.push_back(e);
        }
        // The sort must be stable: on a shared frame the run's own events stay ahead of the
        // choice's inputs.
        std::stable_sort(later.begin(), later.end(),
                         [](const Replay::Event& a, const Replay::Event& b) { return a.frame < b.frame; });
        Branch branch = start;
        const StageSim& stage = branch.sim;
        std::size_t next = 0;
        // The horizon counts from the decision frame, not the copy: frame 100 and horizon 60 end
        // at 160, which is 61 steps from 99.
        while (branch.frame < frame + horizon && !stage.cleared() && !stage.dead()) {
            for (; next < later.size() && later[next].frame <= branch.frame; ++next) branch.apply(later[next]);
            branch.step();
        }
        report.used = 1;
        // Zero stands for survival. The counter has already advanced, so dying in the step from
        // 104 gives 105.
        report.deathFrame = stage.dead() ? branch.frame : 0;
        report.cleared = stage.cleared();
        report.x = stage.playerPosition().x;
        report.y = stage.playerPosition().y;
        takenPickups(stage, report.taken, report.keys);
        writeReport(out, report);
    }
}

// The run is played once; each choice goes on from a copy of the stage at
// the decision frame.
void BranchEvaluator::evaluateRun(const Run& run, int index, int frame, int window, int out) const {
    Branch start;
    if (!playRunTo(run, frame, start)) return;
    const int choices = static_cast<int>(HeldControls::all().size());
    for (int choice = 0; choice < choices; ++choice) {
        Branch branch = start;
        Report report = playChoice(branch, run, choice, window);
        report.run = index;
        // The shared replay is charged to the first choice alone, so a run's reports add up to the
        // frames really simulated: at frame 300 with 20 more per choice, 320 and then 20 each.
        if (choice == 0) report.simulatedFrames += frame;
        writeReport(out, report);
    }
}

// Bit i of `gems`: the i-th object of the gem group (trophy included) is
// taken; bit i of `keys`: the i-th exit key.
void BranchEvaluator::takenPickups(const StageSim& stage, std::uint64_t& gems, std::uint8_t& keys) {
    // Both counters advance for uncollected pickups too, which ties each bit to one object.
    // Objects past the 64th gem or 8th key get no bit, and bits are only added, so callers pass a
    // fresh report.
    std::size_t gem = 0;
    std::size_t key = 0;
    for (const StageSim::Pickup& pickup : stage.pickups()) {
        if (pickup.kind == StageSim::PickupKind::ExitKey) {
            if (pickup.collected && key < 8) keys |= static_cast<std::uint8_t>(1u << key);
            ++key;
        } else {
            if (pickup.collected && gem < 64) gems |= std::uint64_t{1} << gem;
            ++gem;
        }
    }
}

// The run's later events are not played here: the choice stays held until the window ends, the
// stage is cleared, the player dies or the target is reached.
BranchEvaluator::Report BranchEvaluator::playChoice(Branch& branch, const Run& run, int choice, int window) const {
    const HeldControls next = HeldControls::all()[static_cast<std::size_t>(choice)];
    for (const Replay::Event& event : run.held.eventsTo(next, branch.frame)) branch.apply(event);
    const StageSim& stage = branch.sim;
    Report report;
    report.choice = choice;
    bool inTarget = false;
    for (int i = 0; i < window && !stage.cleared() && !stage.dead() && !inTarget; ++i) {
        branch.step();
        ++report.simulatedFrames;
        // Tested after the step, so a branch that begins inside the target still plays one frame;
        // dying on the same frame rules out reaching it.
        inTarget = !stage.dead() && reachedTarget(stage);
    }
    const PlayerBody& player = stage.body();
    report.endFrame = branch.frame;
    report.x = player.position.x;
    report.y = player.position.y;
    report.velocityX = player.velocity.x;
    report.velocityY = player.velocity.y;
    report.elapsed = stage.elapsedTime();
    takenPickups(stage, report.taken, report.keys);
    report.cleared = stage.cleared();
    report.dead = stage.dead();
    report.inTarget = inTarget;
    report.jumping = player.jumping;
    report.doubleJumped = player.doubleJumped;
    report.clinging = player.isClingingWall();
    return report;
}

// Without a target this is false, and the branch plays on to its other limits.
bool BranchEvaluator::reachedTarget(const StageSim& stage) const {
    return target_ && stage.playerBox().intersectsRect(*target_);
}

} // namespace stagetools
