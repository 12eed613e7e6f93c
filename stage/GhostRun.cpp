/*
 * Counts the scene's steps and, from the scene's state after each one, decides when an attempt
 * opens, which figure frames to record and which frame the ghost shows. setUp must run first,
 * since it fixes the world and stage that runs are loaded from and saved under. Control events
 * pile up over the whole scene while figure frames start over with each attempt, yet both are
 * stamped with stepsDone_ and so share one time line.
 */
#include "stage/GhostRun.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "progress/BestRuns.h"
#include "progress/DataManager.h"
#include "stage/GameScene.h"

namespace {

enum class Attempt { Ready, Playing, Cleared, Dead };

Attempt attemptOf(const GameScene& scene) {
    if (scene.cleared) return Attempt::Cleared;
    if (scene.dead) return Attempt::Dead;
    return scene.inPlay ? Attempt::Playing : Attempt::Ready;
}

} // namespace

void GhostRun::setUp(GameScene& scene, bool withGhost) {
    const DataManager& data = DataManager::getInstance();
    world_ = data.currentWorld;
    stage_ = data.currentStage;
    char mapFile[32];
    // The indices count from 0 and the file names from 1: world 0, stage 2 gives "w1s3.tmx".
    std::snprintf(mapFile, sizeof mapFile, "w%ds%d.tmx", world_ + 1, stage_ + 1);
    run_.mapFile = mapFile;
    run_.nega = scene.negaMode;
    run_.character = scene.player->characterNumber;
    run_.events.reserve(kReservedEvents);
    run_.figure.reserve(kReservedFrames);
    if (!withGhost || data.ghostOn == 0) return;
    const std::optional<RunRecord> best = BestRuns::load(world_, stage_, scene.negaMode);
    if (!best) return;
    ghost_ = GhostFigure::create(*best);
    if (ghost_) scene.worldLayer->addChild(eng::retainRef(&ghost_->node()), kGhostZ);
}

void GhostRun::dropGhost() {
    if (ghost_) ghost_->node().removeFromParent();
    ghost_.reset();
}

void GhostRun::noteInput(RunRecord::Control control, bool press, bool controlsEnabled) {
    // A replay delivers nothing while the controls are off; neither does a
    // disabled strip, so nothing is lost.
    if (!controlsEnabled || !recording_) return;
    // Stamped with the steps already finished, so a press before the first step carries 0.
    run_.events.push_back({stepsDone_, press, control});
}

void GhostRun::afterStep(const GameScene& scene) {
    ++stepsDone_;
    const Attempt attempt = attemptOf(scene);
    if (attempt == Attempt::Ready) {
        attemptOpen_ = false;
        raceStep_ = -1;
    } else if (attempt == Attempt::Playing && !attemptOpen_) {
        attemptOpen_ = true;
        clearNoted_ = false;
        run_.figure.clear();
        raceStep_ = 0;
    } else if (raceStep_ >= 0) {
        // Counts on through a death or a clear, because only the Ready state sets it back to -1.
        ++raceStep_;
    }
    // The clearing step is recorded once: Playing, Playing, Cleared, Cleared adds three frames.
    if (attemptOpen_ && (attempt == Attempt::Playing || (attempt == Attempt::Cleared && !clearNoted_))) {
        clearNoted_ = attempt == Attempt::Cleared;
        noteFigure(scene);
    }
    if (keepPending_) {
        keepPending_ = false;
        save(scene);
    }
    if (ghost_) ghost_->follow(raceStep_);
}

void GhostRun::noteFigure(const GameScene& scene) {
    if (!recording_ || run_.figure.size() >= static_cast<std::size_t>(RunRecord::kMaxFrames)) return;
    const Player& player = *scene.player;
    // A negative horizontal scale is recorded as facing right.
    run_.figure.push_back({stepsDone_, RunRecord::keptCoordinate(player.getPositionX()),
                           RunRecord::keptCoordinate(player.getPositionY()),
                           GhostFigure::recordedPose(player.shownPose()), player.figureRoot->getScaleX() < 0.0f});
}

RunRecord GhostRun::recorded() const {
    return run_;
}

void GhostRun::save(const GameScene& scene) const {
    // The note goes on a copy, so recorded() never returns it.
    RunRecord best = run_;
    char note[64];
    std::snprintf(note, sizeof note, "best run: %05.2f s", static_cast<double>(scene.elapsedTime));
    best.notes.push_back(note);
    BestRuns::save(best, world_, stage_, scene.negaMode);
}
