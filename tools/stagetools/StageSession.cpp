/*
 * Plays one stage a frame at a time and reports its state from one of two sources. start builds
 * the scene and then either hands it to the director or copies its layout into a separate
 * StageSim; throughScene_ records the choice, and apply, step and the accessors each branch on it.
 * start must have returned true before the others are used. stage_ is a plain pointer into the
 * tree that scene_ keeps alive, so it is valid only as long as scene_ holds that scene.
 */
#include "StageSession.h"

#include <cstdlib>

#include "HeadlessGame.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "stage/GameScene.h"

namespace stagetools {

StageSession::~StageSession() {
    stage_ = nullptr;
    scene_.reset();
    HeadlessGame::resetDirector();
}

bool StageSession::start(const Stage& stage, std::string* error) {
    HeadlessGame::resetDirector();
    // setUpFaults reads this log, so it must hold nothing from an earlier stage.
    eng::LogSink::clear();
    // createScene takes no arguments, so the stage has to be chosen before it is called.
    HeadlessGame::chooseStage(stage.mapFile, stage.nega, stage.character);
    scene_ = GameScene::createScene();
    if (!scene_ || scene_->getChildren().empty()) {
        if (error) *error = stage.mapFile + ": the stage scene could not be built";
        return false;
    }
    // The GameScene is the first child of the scene, not the scene itself. The cast gives null for
    // a child of another type.
    stage_ = dynamic_cast<GameScene*>(scene_->getChildren().front().get());
    if (stage_ == nullptr || stage_->mapFailed) {
        if (error) *error = stage.mapFile + ": the stage cannot play this map" + setUpFaults();
        return false;
    }
    throughScene_ = stage.throughScene;
    if (throughScene_) {
        eng::Director::getInstance().runWithScene(scene_);
    } else {
        // A fresh simulation replaces the old one, so nothing carries over from an earlier start.
        sim_ = StageSim(stage_->simLayout());
    }
    // The scene seeded with the time at its set-up; from here on both
    // streams draw the same numbers on every run.
    eng::seedRandom(eng::RandomStream::Effects, kRandomSeed);
    eng::seedRandom(eng::RandomStream::Gameplay, kRandomSeed);
    frame_ = 0;
    deaths_ = 0;
    return true;
}

// What the stage logged about the map while it was being built.
std::string StageSession::setUpFaults() {
    std::string faults;
    for (const std::string& line : eng::LogSink::lines()) {
        // rfind with position 0 tests for a prefix only. Two matching lines a and b come out as "
        // (a; b)", ready to append to the error text; with no match the result is empty.
        if (line.rfind("ERROR", 0) == 0 || line.rfind("TMX", 0) == 0 || line.rfind("assets: missing", 0) == 0) {
            faults += (faults.empty() ? " (" : "; ") + line;
        }
    }
    return faults.empty() ? faults : faults + ")";
}

StageSim::Control StageSession::simControl(Replay::Control control) {
    switch (control) {
    case Replay::Control::Left: return StageSim::Control::Left;
    case Replay::Control::Right: return StageSim::Control::Right;
    case Replay::Control::Jump: break;
    }
    return StageSim::Control::Jump;
}

void StageSession::apply(Replay::Control control, bool press) {
    if (!throughScene_) {
        sim_.apply(simControl(control), press);
        return;
    }
    GameScene& s = *stage_;
    // The handlers are called directly, not through the strips, so the enabled state has to be
    // tested here.
    if (!s.controlsEnabled) return;
    switch (control) {
    case Replay::Control::Left: press ? s.onLeftDown() : s.onLeftUp(); break;
    case Replay::Control::Right: press ? s.onRightDown() : s.onRightUp(); break;
    case Replay::Control::Jump: press ? s.onJumpDown() : s.onJumpUp(); break;
    }
}

void StageSession::step() {
    if (!throughScene_) {
        if (sim_.step().died != StageSim::Death::None) ++deaths_;
        ++frame_;
        return;
    }
    // The dead flag can stay set for many frames, so only its change from false to true counts as
    // a death.
    const bool wasDead = stage_->dead;
    eng::Director::getInstance().stepFrame(kFrameTime);
    ++frame_;
    if (stage_->dead && !wasDead) ++deaths_;
}

bool StageSession::cleared() const {
    return throughScene_ ? stage_->cleared : sim_.cleared();
}

bool StageSession::dead() const {
    return throughScene_ ? stage_->dead : sim_.dead();
}

float StageSession::elapsedTime() const {
    return throughScene_ ? stage_->elapsedTime : sim_.elapsedTime();
}

int StageSession::gemsCollected() const {
    return throughScene_ ? stage_->gemsCollected : sim_.gemsCollected();
}

int StageSession::gemTotal() const {
    return throughScene_ ? stage_->gemTotal : sim_.gemTotal();
}

bool StageSession::trophyCollected() const {
    return throughScene_ ? stage_->trophyCollected : sim_.trophyCollected();
}

float StageSession::medalTime() const {
    return throughScene_ ? stage_->medalTime : sim_.medalTime();
}

eng::Vec2 StageSession::playerPosition() const {
    return throughScene_ ? stage_->player->getPosition() : sim_.playerPosition();
}

eng::Rect StageSession::playerBox() const {
    // The scene's own simulation supplies the box, while playerPosition asks the player node.
    return throughScene_ ? stage_->sim.playerBox() : sim_.playerBox();
}

} // namespace stagetools
