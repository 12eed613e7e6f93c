/*
 * Replays a recorded run with a second Player figure, one recorded frame per step. create turns
 * the record into a figure, follow picks the frame for a step, and show puts it on screen,
 * touching facing and pose only when they change. One table translates poses in both directions,
 * for recording and for replay.
 */
#include "stage/GhostFigure.h"

#include <cmath>
#include <memory>

#include "progress/DataManager.h"

namespace {

using Pose = RunRecord::Pose;
using PoseKind = Player::PoseKind;

// A recorded pose and the player's own, a row each.
struct PoseMatch {
    Pose recorded;
    PoseKind shown;
};

constexpr PoseMatch kPoseMatches[] = {
    {Pose::Idle, PoseKind::Idle},
    {Pose::RunLeft, PoseKind::RunLeft},
    {Pose::RunRight, PoseKind::RunRight},
    {Pose::Jump, PoseKind::Jump},
    {Pose::TuckLeft, PoseKind::DoubleJumpLeft},
    {Pose::TuckRight, PoseKind::DoubleJumpRight},
    {Pose::WallLeft, PoseKind::WallHangLeft},
    {Pose::WallRight, PoseKind::WallHangRight},
};
// Raising the number of poses without adding a row stops the build here, where the lookups would
// otherwise quietly fall back to Idle.
static_assert(std::size(kPoseMatches) == Player::kPoseKinds, "every pose has its recorded name");

PoseKind shownFor(Pose recorded) {
    for (const PoseMatch& match : kPoseMatches) {
        if (match.recorded == recorded) return match.shown;
    }
    return PoseKind::Idle;
}

} // namespace

RunRecord::Pose GhostFigure::recordedPose(Player::PoseKind shown) {
    for (const PoseMatch& match : kPoseMatches) {
        if (match.shown == shown) return match.recorded;
    }
    return Pose::Idle;
}

// Returns null for a run without figure frames, and follow depends on that: it reads the first
// frame unchecked.
std::unique_ptr<GhostFigure> GhostFigure::create(const RunRecord& run) {
    if (run.figure.empty()) return nullptr;
    // A character number outside the known range falls back to character 0, so the lookup below
    // gets a valid index.
    const int character = run.character >= 0 && run.character < DataManager::kCharacterCount ? run.character : 0;
    const CharacterData record = DataManager::getInstance().getCharData(character);
    // No cape: it is a trail, and a ghost leaves none.
    eng::RefPtr<Player> figure = eng::create<Player>(character, false, record.capeColor);
    if (!figure) return nullptr;
    figure->setOpacity(kOpacity);
    auto ghost = std::make_unique<GhostFigure>(std::move(figure), run.figure);
    ghost->follow(-1);
    return ghost;
}

GhostFigure::GhostFigure(eng::RefPtr<Player> figure, std::vector<RunRecord::FigureFrame> frames)
    : figure_(std::move(figure)), frames_(std::move(frames)) {}

// With 100 frames, step -1 stands idle at the first frame's place, 0 to 99 replay the run, and 100
// or more hides the figure. Going back to an earlier step shows it again.
void GhostFigure::follow(int step) {
    if (step >= frameCount()) {
        figure_->setVisible(false);
        return;
    }
    figure_->setVisible(true);
    if (step < 0) {
        show(frames_.front(), Pose::Idle);
        return;
    }
    const RunRecord::FigureFrame& frame = frames_[static_cast<std::size_t>(step)];
    show(frame, frame.pose);
}

void GhostFigure::show(const RunRecord::FigureFrame& frame, Pose pose) {
    figure_->setPosition(frame.x, frame.y);
    if (frame.facingRight != shownFacingRight_) {
        shownFacingRight_ = frame.facingRight;
        // The absolute value drops the present facing and keeps the size, so only the sign
        // changes: at 0.5, facing right gives -0.5.
        const float scale = std::abs(figure_->figureRoot->getScaleX());
        figure_->figureRoot->setScaleX(frame.facingRight ? -scale : scale);
    }
    // Successive frames often share a pose, so it is set only on a change and not afresh at every
    // step.
    if (pose != shownPose_) {
        shownPose_ = pose;
        figure_->showPoseQuietly(shownFor(pose));
    }
}
