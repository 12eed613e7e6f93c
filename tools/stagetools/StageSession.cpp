#include "StageSession.h"

#include <cstdlib>

#include "HeadlessGame.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "stage/GameScene.h"

namespace stagetools {

StageSession::~StageSession() {
    stage_ = nullptr;
    scene_.reset();
    HeadlessGame::resetDirector();
}

bool StageSession::start(const Stage& stage, std::string* error) {
    HeadlessGame::resetDirector();
    eng::LogSink::clear();
    HeadlessGame::chooseStage(stage.mapFile, stage.nega, stage.character);
    scene_ = GameScene::createScene();
    if (!scene_ || scene_->getChildren().empty()) {
        if (error) *error = stage.mapFile + ": the stage scene could not be built";
        return false;
    }
    stage_ = dynamic_cast<GameScene*>(scene_->getChildren().front().get());
    if (stage_ == nullptr || stage_->mapFailed) {
        if (error) *error = stage.mapFile + ": the stage cannot play this map" + setUpFaults();
        return false;
    }
    eng::Director::getInstance().runWithScene(scene_);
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
        if (line.rfind("ERROR", 0) == 0 || line.rfind("TMX", 0) == 0 || line.rfind("assets: missing", 0) == 0) {
            faults += (faults.empty() ? " (" : "; ") + line;
        }
    }
    return faults.empty() ? faults : faults + ")";
}

void StageSession::apply(Replay::Control control, bool press) {
    GameScene& s = *stage_;
    if (!s.controlsEnabled) return;
    switch (control) {
    case Replay::Control::Left: press ? s.onLeftDown() : s.onLeftUp(); break;
    case Replay::Control::Right: press ? s.onRightDown() : s.onRightUp(); break;
    case Replay::Control::Jump: press ? s.onJumpDown() : s.onJumpUp(); break;
    }
}

void StageSession::step() {
    const bool wasDead = stage_->dead;
    eng::Director::getInstance().stepFrame(kFrameTime);
    ++frame_;
    if (stage_->dead && !wasDead) ++deaths_;
}

eng::Vec2 StageSession::playerPosition() const {
    return stage_->player->getPosition();
}

} // namespace stagetools
