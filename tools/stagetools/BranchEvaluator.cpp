#include "BranchEvaluator.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "stage/GameScene.h"

namespace stagetools {

namespace {

static_assert(sizeof(BranchEvaluator::Report) < PIPE_BUF, "a report must be written in one piece");

// Plays the run's events up to (not including) `frame`.
void replayTo(StageSession& session, const std::vector<Replay::Event>& events, int frame) {
    std::size_t next = 0;
    while (session.frame() < frame) {
        for (; next < events.size() && events[next].frame <= session.frame(); ++next) {
            session.apply(events[next].control, events[next].press);
        }
        session.step();
    }
}

// What a worker is asked to do, ahead of the run's held controls and events.
struct Task {
    enum Kind : std::int32_t { Choices, Shifts };
    std::int32_t run = 0;
    std::int32_t frame = 0;
    // Choices: the frames each choice is played; Shifts: the horizon.
    std::int32_t window = 0;
    Kind kind = Choices;
    // Shifts: the choice whose inputs are moved.
    std::int32_t choice = 0;
};

struct WireEvent {
    std::int32_t frame;
    std::int32_t press;
    std::int32_t control;
};

template <typename T>
void append(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool take(const std::string& bytes, std::size_t& at, T& value) {
    if (bytes.size() - at < sizeof value) return false;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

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
    return at == bytes.size();
}

// The median time of a few tries, as other processes may be busy.
template <typename Action>
double medianSeconds(Action&& action) {
    using Clock = std::chrono::steady_clock;
    std::array<double, 5> seconds{};
    for (double& taken : seconds) {
        const auto begin = Clock::now();
        action();
        taken = std::chrono::duration<double>(Clock::now() - begin).count();
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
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
    : stage_(std::move(stage)), target_(target), workers_(std::max(1, workers)) {}

BranchEvaluator::~BranchEvaluator() = default;

// Re-playing a choice costs a stage set-up and a frame per frame of the run.
// Forking costs the fork, which grows with the process's memory, and the
// copying of every page the child then writes to.
void BranchEvaluator::calibrate(int window) {
    const double startCost = medianSeconds([&] {
        StageSession session;
        session.start(stage_, nullptr);
    });
    StageSession session;
    if (!session.start(stage_, nullptr)) return;
    session.apply(Replay::Control::Right, true);
    // The first frames of a stage do one-off work; measure the ones after.
    for (int i = 0; i < 60; ++i) session.step();
    constexpr int kFrames = 60;
    const double frameCost = medianSeconds([&] {
        for (int f = 0; f < kFrames; ++f) session.step();
    }) / kFrames;
    const double forkCost = medianSeconds([&] {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int f = 0; f < window; ++f) session.step();
            ::_exit(0);
        }
        int status = 0;
        if (child > 0) ::waitpid(child, &status, 0);
    });
    if (frameCost <= 0.0) return;
    forkAfterFrames_ = static_cast<int>(std::clamp((forkCost - startCost) / frameCost - window, 1.0, 1.0e6));
}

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
    const std::string bytes = pool_->run(tasks, sizeof(Report), HeldControls::all().size());
    std::vector<Report> reports(bytes.size() / sizeof(Report));
    if (!reports.empty()) std::memcpy(reports.data(), bytes.data(), reports.size() * sizeof(Report));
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
    if (!decodeTask(task, header, run)) return;
    if (header.kind == Task::Shifts) {
        shiftEachInput(run, header.run, header.choice, header.frame, header.window, out);
    } else {
        evaluateRun(run, header.run, header.frame, header.window, out);
    }
}

// The run is played to the frame before the decision; each variant goes on
// in a child forked there, with the run's later events and the choice's
// inputs (one of them moved) merged in frame order.
void BranchEvaluator::shiftEachInput(const Run& run, int index, int choice, int frame, int horizon, int out) const {
    const std::vector<Replay::Event> inputs =
        run.held.eventsTo(HeldControls::all()[static_cast<std::size_t>(choice)], frame);
    const int forkFrame = std::max(0, frame - 1);
    StageSession session;
    if (!session.start(stage_, nullptr)) return;
    replayTo(session, run.events, forkFrame);
    for (int variant = 0; variant < ShiftReport::kVariants; ++variant) {
        ShiftReport report;
        report.task = index;
        report.variant = variant;
        const std::size_t moved = static_cast<std::size_t>(variant - 1) / 2;
        const int shift = variant == 0 ? 0 : (variant % 2 == 1 ? -1 : 1);
        if (variant > 0 && (moved >= inputs.size() || frame + shift < forkFrame)) {
            writeReport(out, report);
            continue;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            std::vector<Replay::Event> later;
            for (const Replay::Event& e : run.events) {
                if (e.frame >= forkFrame) later.push_back(e);
            }
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                Replay::Event e = inputs[i];
                if (variant > 0 && i == moved) e.frame += shift;
                later.push_back(e);
            }
            std::stable_sort(later.begin(), later.end(),
                             [](const Replay::Event& a, const Replay::Event& b) { return a.frame < b.frame; });
            const GameScene& stage = session.scene();
            std::size_t next = 0;
            while (session.frame() < frame + horizon && !stage.cleared && !stage.dead) {
                for (; next < later.size() && later[next].frame <= session.frame(); ++next) {
                    session.apply(later[next].control, later[next].press);
                }
                session.step();
            }
            report.used = 1;
            report.deathFrame = stage.dead ? session.frame() : 0;
            report.cleared = stage.cleared;
            report.x = stage.player->getPositionX();
            report.y = stage.player->getPositionY();
            for (std::size_t i = 0; i < stage.gems.size() && i < 64; ++i) {
                if (stage.gems[i]->collected) report.taken |= std::uint64_t{1} << i;
            }
            for (std::size_t i = 0; i < stage.exitKeys.size() && i < 8; ++i) {
                if (stage.exitKeys[i]->collected) report.keys |= static_cast<std::uint8_t>(1u << i);
            }
            writeReport(out, report);
            ::_exit(0);
        }
        int status = 0;
        if (child > 0) {
            ::waitpid(child, &status, 0);
        } else {
            writeReport(out, report);  // not tried: reads as unknown
        }
    }
}

void BranchEvaluator::evaluateRun(const Run& run, int index, int frame, int window, int out) const {
    if (frame < forkAfterFrames_) {
        replayEachChoice(run, index, frame, window, out);
    } else {
        forkEachChoice(run, index, frame, window, out);
    }
}

void BranchEvaluator::replayEachChoice(const Run& run, int index, int frame, int window, int out) const {
    const int choices = static_cast<int>(HeldControls::all().size());
    for (int choice = 0; choice < choices; ++choice) {
        StageSession session;
        if (!session.start(stage_, nullptr)) return;
        replayTo(session, run.events, frame);
        Report report = playChoice(session, run, choice, frame, window);
        report.run = index;
        report.simulatedFrames += frame;
        writeReport(out, report);
    }
}

// The run is played once; each choice goes on in a child forked at the
// decision frame, the last one in this process.
void BranchEvaluator::forkEachChoice(const Run& run, int index, int frame, int window, int out) const {
    StageSession session;
    if (!session.start(stage_, nullptr)) return;
    replayTo(session, run.events, frame);
    const int choices = static_cast<int>(HeldControls::all().size());
    for (int choice = 0; choice < choices; ++choice) {
        const bool last = choice + 1 == choices;
        const pid_t child = last ? 0 : ::fork();
        if (child == 0) {
            Report report = playChoice(session, run, choice, frame, window);
            report.run = index;
            if (choice == 0) report.simulatedFrames += frame;
            writeReport(out, report);
            if (!last) ::_exit(0);
        }
        int status = 0;
        if (child > 0) ::waitpid(child, &status, 0);
    }
}

BranchEvaluator::Report BranchEvaluator::playChoice(StageSession& session, const Run& run, int choice, int frame,
                                                    int window) const {
    const HeldControls next = HeldControls::all()[static_cast<std::size_t>(choice)];
    for (const Replay::Event& event : run.held.eventsTo(next, frame)) session.apply(event.control, event.press);
    const GameScene& stage = session.scene();
    Report report;
    report.choice = choice;
    bool inTarget = false;
    for (int i = 0; i < window && !stage.cleared && !stage.dead && !inTarget; ++i) {
        session.step();
        ++report.simulatedFrames;
        inTarget = !stage.dead && reachedTarget(session);
    }
    const Player& player = *stage.player;
    report.endFrame = session.frame();
    report.x = player.getPositionX();
    report.y = player.getPositionY();
    report.velocityX = player.velocity.x;
    report.velocityY = player.velocity.y;
    report.elapsed = stage.elapsedTime;
    for (std::size_t i = 0; i < stage.gems.size() && i < 64; ++i) {
        if (stage.gems[i]->collected) report.taken |= std::uint64_t{1} << i;
    }
    for (std::size_t i = 0; i < stage.exitKeys.size() && i < 8; ++i) {
        if (stage.exitKeys[i]->collected) report.keys |= static_cast<std::uint8_t>(1u << i);
    }
    report.cleared = stage.cleared;
    report.dead = stage.dead;
    report.inTarget = inTarget;
    report.jumping = player.jumping;
    report.doubleJumped = player.doubleJumped;
    report.clinging = player.isClingingWall();
    return report;
}

bool BranchEvaluator::reachedTarget(const StageSession& session) const {
    return target_ && session.scene().player->getBoundingBox().intersectsRect(*target_);
}

} // namespace stagetools
