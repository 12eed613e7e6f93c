/*
 * Writes one frame of a stage as text. appendFrame puts down the stage's line, then goes through
 * the hazard list once per kind, and Lines formats each hazard and appends it to the caller's
 * string. The simulation is const here and is never stepped: the caller advances it and passes the
 * frame number, which is only printed.
 */
#include "HazardTrace.h"

#include <cstdio>

#include "stage/StageSim.h"

namespace stagetools {

namespace {

// Ready leaves the switch for the return below, so a value outside the listed phases also reads as
// "ready". With no default label, a compiler that checks enum switches can point out a phase added
// later.
const char* stageState(const StageSim& stage) {
    switch (stage.phase()) {
    case StageSim::Phase::Cleared: return "cleared";
    case StageSim::Phase::Dead: return "dead";
    case StageSim::Phase::Playing: return "playing";
    case StageSim::Phase::Ready: break;
    }
    return "ready";
}

const char* moving(bool yes) {
    return yes ? "moving" : "idle";
}

const char* shotPhase(ShooterMotion::Phase phase) {
    switch (phase) {
    case ShooterMotion::Phase::Flying: return "moving";
    case ShooterMotion::Phase::Waiting: return "waiting";
    case ShooterMotion::Phase::Idle: break;
    }
    return "idle";
}

const char* facing(bool left) {
    return left ? "left" : "right";
}

// Holds what stays the same for all the lines of a frame. It keeps a reference to the output
// string, so it must not outlive that string.
class Lines {
public:
    Lines(eng::Rect playerBox, int frame, std::string& out) : frame_(frame), out_(out), playerBox_(playerBox) {}

    void add(const char* kind, std::size_t index, eng::Vec2 at, const eng::Rect& box, const char* state) {
        char line[256];
        // " hit" brings its own leading space, so a line without it ends right after the state.
        // For example, a first spike at (100, 50) with a 20 by 20 box at (90, 40), clear of the
        // player, gives at frame 12: "12 spike0 100.00 50.00 box 90.00 40.00 20.00 20.00 still".
        std::snprintf(line, sizeof line, "%d %s%zu %.2f %.2f box %.2f %.2f %.2f %.2f %s%s\n", frame_, kind, index,
                      static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(box.origin.x),
                      static_cast<double>(box.origin.y), static_cast<double>(box.size.width),
                      static_cast<double>(box.size.height), state, box.intersectsRect(playerBox_) ? " hit" : "");
        out_ += line;
    }

private:
    int frame_;
    std::string& out_;
    eng::Rect playerBox_;
};

} // namespace

// Kind by kind, each kind in map order.
void HazardTrace::appendFrame(const StageSim& stage, int frame, std::string& out) {
    char header[64];
    std::snprintf(header, sizeof header, "%d stage %s\n", frame, stageState(stage));
    out += header;
    Lines lines(stage.playerBox(), frame, out);
    // Shared by the kinds whose state is built from parts; add() copies the text into the output
    // before the next hazard overwrites it.
    char state[64];
    // The index goes up only on a match, so it counts within one kind: a list of spike, rover,
    // spike gives spike0 and spike1, then rover0.
    const auto each = [&stage]<typename Kind>(auto&& show) {
        std::size_t index = 0;
        for (const StageSim::HazardState& hazard : stage.hazards()) {
            if (const Kind* kind = std::get_if<Kind>(&hazard.hazard)) show(*kind, index++);
        }
    };
    // Kind can't be deduced from the callback, so the call operator is named in order to pass it.
    // The order of these five calls is the order of the kinds in the text, and changing it breaks
    // comparison with traces made before.
    each.operator()<StageSim::Spike>([&](const StageSim::Spike& spike, std::size_t i) {
        lines.add("spike", i, spike.shownAt(), spike.contactBox(), "still");
    });
    each.operator()<StageSim::Rover>([&](const StageSim::Rover& rover, std::size_t i) {
        std::snprintf(state, sizeof state, "%s %s", moving(rover.motion.walking()), facing(rover.motion.facingLeft()));
        lines.add("rover", i, rover.shownAt(), rover.contactBox(), state);
    });
    each.operator()<StageSim::Shooter>([&](const StageSim::Shooter& shooter, std::size_t i) {
        lines.add("shooter", i, shooter.shownAt(), shooter.contactBox(), shotPhase(shooter.motion.phase()));
    });
    each.operator()<StageSim::Spinner>([&](const StageSim::Spinner& spinner, std::size_t i) {
        std::snprintf(state, sizeof state, "%s %s %.2f", moving(spinner.motion.orbiting()),
                      facing(spinner.motion.facingLeft()), static_cast<double>(spinner.motion.angle()));
        lines.add("spinner", i, spinner.shownAt(), spinner.contactBox(), state);
    });
    each.operator()<StageSim::Stomper>([&](const StageSim::Stomper& stomper, std::size_t i) {
        std::snprintf(state, sizeof state, "%s %s", moving(stomper.motion.slamming()),
                      stomper.motion.movingDown() ? "down" : "up");
        lines.add("stomper", i, stomper.shownAt(), stomper.contactBox(), state);
    });
}

} // namespace stagetools
