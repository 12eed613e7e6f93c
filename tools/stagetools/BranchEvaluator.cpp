#include "BranchEvaluator.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include "stage/GameScene.h"

namespace stagetools {

namespace {

static_assert(sizeof(BranchEvaluator::Report) < PIPE_BUF, "a report must reach the pipe in one piece");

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

void writeReport(int out, const BranchEvaluator::Report& report) {
    ssize_t written = -1;
    do {
        written = ::write(out, &report, sizeof report);
    } while (written < 0 && errno == EINTR);
}

// Reads whatever whole reports the pipe holds now.
void drain(int in, std::vector<BranchEvaluator::Report>& reports) {
    BranchEvaluator::Report report;
    for (;;) {
        const ssize_t got = ::read(in, &report, sizeof report);
        if (got == static_cast<ssize_t>(sizeof report)) {
            reports.push_back(report);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return;
        }
    }
}

} // namespace

BranchEvaluator::BranchEvaluator(StageSession::Stage stage, std::optional<eng::Rect> target, int workers)
    : stage_(std::move(stage)), target_(target), workers_(std::max(1, workers)) {}

// Re-playing a choice costs a stage set-up and a frame per frame of the run;
// forking costs a fork, which grows with the process's memory.
void BranchEvaluator::calibrate() {
    using Clock = std::chrono::steady_clock;
    const auto secondsSince = [](Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    constexpr int kStarts = 3;
    const auto startsBegin = Clock::now();
    for (int i = 0; i < kStarts; ++i) {
        StageSession session;
        if (!session.start(stage_, nullptr)) return;
    }
    const double startCost = secondsSince(startsBegin) / kStarts;

    StageSession session;
    if (!session.start(stage_, nullptr)) return;
    session.apply(Replay::Control::Right, true);
    // The first frames of a stage do one-off work; measure the ones after.
    for (int i = 0; i < 60; ++i) session.step();
    constexpr int kFrames = 300;
    const auto framesBegin = Clock::now();
    for (int i = 0; i < kFrames; ++i) session.step();
    const double frameCost = secondsSince(framesBegin) / kFrames;

    constexpr int kForks = 4;
    const auto forksBegin = Clock::now();
    for (int i = 0; i < kForks; ++i) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        int status = 0;
        if (child > 0) ::waitpid(child, &status, 0);
    }
    const double forkCost = secondsSince(forksBegin) / kForks;
    if (frameCost > 0.0) forkAfterFrames_ = static_cast<int>(std::clamp((forkCost - startCost) / frameCost, 1.0, 1.0e6));
}

std::vector<BranchEvaluator::Report> BranchEvaluator::evaluate(const std::vector<Run>& runs, int frame,
                                                                int window) const {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    ::fcntl(channel[0], F_SETFL, O_NONBLOCK);
    std::vector<pid_t> running;
    const int workers = std::min<int>(workers_, static_cast<int>(runs.size()));
    for (int worker = 0; worker < workers; ++worker) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(channel[0]);
            runWorker(runs, worker, frame, window, channel[1]);
        }
        if (pid > 0) running.push_back(pid);
    }
    std::vector<Report> reports;
    while (!running.empty()) {
        pollfd ready{channel[0], POLLIN, 0};
        ::poll(&ready, 1, 2);
        drain(channel[0], reports);
        std::erase_if(running, [](pid_t worker) {
            int status = 0;
            return ::waitpid(worker, &status, WNOHANG) != 0;
        });
    }
    drain(channel[0], reports);
    ::close(channel[0]);
    ::close(channel[1]);
    std::sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) {
        return std::pair(a.run, a.choice) < std::pair(b.run, b.choice);
    });
    return reports;
}

// In a worker process: takes every workers_-th run. Never returns, and
// leaves without running the parent's exit handlers or destructors.
void BranchEvaluator::runWorker(const std::vector<Run>& runs, int worker, int frame, int window, int out) const {
    for (std::size_t i = static_cast<std::size_t>(worker); i < runs.size(); i += static_cast<std::size_t>(workers_)) {
        evaluateRun(runs[i], static_cast<int>(i), frame, window, out);
    }
    ::_exit(0);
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
