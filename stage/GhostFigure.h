#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "player/Player.h"
#include "progress/RunRecord.h"

// A translucent copy of the player's figure that follows a recorded run
// frame by frame: the recorded character, at the recorded place, in the
// recorded pose and facing. It is a figure only: it never steps, so it
// makes no trails, puffs or sounds, and nothing in the stage touches it.
//
// follow(step) shows the run's step-th frame (0 is the first frame of play);
// before play (a negative step) it waits where the run began; past the last
// frame (the exit) it is gone.
class GhostFigure final {
public:
    static constexpr std::uint8_t kOpacity = 110;

    // Null when the run has no frames or the figure cannot be built.
    static std::unique_ptr<GhostFigure> create(const RunRecord& run);

    void follow(int step);
    // The name a pose of the player is recorded under.
    static RunRecord::Pose recordedPose(Player::PoseKind shown);

    // The figure's node, for the stage to hang in its world layer.
    eng::Node& node() const { return *figure_; }
    const Player& figure() const { return *figure_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }

    // create() checks what this takes for granted: a built figure, frames.
    GhostFigure(eng::RefPtr<Player> figure, std::vector<RunRecord::FigureFrame> frames);

private:
    void show(const RunRecord::FigureFrame& frame, RunRecord::Pose pose);

    eng::RefPtr<Player> figure_;
    std::vector<RunRecord::FigureFrame> frames_;
    RunRecord::Pose shownPose_ = RunRecord::Pose::Idle;
    bool shownFacingRight_ = false;
};
