#include "HazardTrace.h"

#include <cstdio>
#include <vector>

#include "objects/Rover.h"
#include "objects/Shooter.h"
#include "objects/Spike.h"
#include "objects/Spinner.h"
#include "objects/Stomper.h"
#include "stage/GameScene.h"
#include "stage/StageSim.h"

namespace stagetools {

namespace {

const char* stageState(const GameScene& stage) {
    if (stage.cleared) return "cleared";
    if (stage.dead) return "dead";
    return stage.inPlay ? "playing" : "ready";
}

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

class Lines {
public:
    Lines(eng::Rect playerBox, int frame, std::string& out) : frame_(frame), out_(out), playerBox_(playerBox) {}

    void add(const char* kind, std::size_t index, eng::Vec2 at, const eng::Rect& box, const char* state) {
        char line[256];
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

void HazardTrace::appendFrame(const GameScene& stage, int frame, std::string& out) {
    char header[64];
    std::snprintf(header, sizeof header, "%d stage %s\n", frame, stageState(stage));
    out += header;
    Lines lines(stage.sim.playerBox(), frame, out);
    char state[64];
    const std::vector<Spike*> spikes = stage.hazardsOf<Spike>();
    for (std::size_t i = 0; i < spikes.size(); ++i) {
        const Spike& spike = *spikes[i];
        lines.add("spike", i, spike.getPosition(), spike.getBB(), "still");
    }
    const std::vector<Rover*> rovers = stage.hazardsOf<Rover>();
    for (std::size_t i = 0; i < rovers.size(); ++i) {
        const Rover& rover = *rovers[i];
        std::snprintf(state, sizeof state, "%s %s", moving(rover.motion().walking()), facing(rover.facingLeft));
        lines.add("rover", i, rover.getPosition(), rover.getBB(), state);
    }
    const std::vector<Shooter*> shooters = stage.hazardsOf<Shooter>();
    for (std::size_t i = 0; i < shooters.size(); ++i) {
        const Shooter& shooter = *shooters[i];
        lines.add("shooter", i, shooter.projectile->getPosition(), shooter.getBB(),
                  shotPhase(shooter.motion().phase()));
    }
    const std::vector<Spinner*> spinners = stage.hazardsOf<Spinner>();
    for (std::size_t i = 0; i < spinners.size(); ++i) {
        const Spinner& spinner = *spinners[i];
        std::snprintf(state, sizeof state, "%s %s %.2f", moving(spinner.orbiting),
                      facing(spinner.facingLeft), static_cast<double>(spinner.angle));
        lines.add("spinner", i, spinner.getPosition(), spinner.getBB(), state);
    }
    const std::vector<Stomper*> stompers = stage.hazardsOf<Stomper>();
    for (std::size_t i = 0; i < stompers.size(); ++i) {
        const Stomper& stomper = *stompers[i];
        std::snprintf(state, sizeof state, "%s %s", moving(stomper.motion().slamming()),
                      stomper.movingDown ? "down" : "up");
        lines.add("stomper", i, stomper.getPosition(), stomper.getBB(), state);
    }
}

// Kind by kind, as the scene's lines go.
void HazardTrace::appendFrame(const StageSim& stage, int frame, std::string& out) {
    char header[64];
    std::snprintf(header, sizeof header, "%d stage %s\n", frame, stageState(stage));
    out += header;
    Lines lines(stage.playerBox(), frame, out);
    char state[64];
    const auto each = [&stage]<typename Kind>(auto&& show) {
        std::size_t index = 0;
        for (const StageSim::HazardState& hazard : stage.hazards()) {
            if (const Kind* kind = std::get_if<Kind>(&hazard.hazard)) show(*kind, index++);
        }
    };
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
