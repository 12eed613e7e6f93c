/*
 * Plays a recorded run back into a stage. The stage is built while DataManager briefly holds the
 * run's stage and character, then attach cuts off the player's own controls and the ghost
 * recording. From there beforeStep has to be called once ahead of each frame step, because its
 * step counter is the clock the recorded frame numbers are measured against. When that counter
 * passes the run's limit, or the stage reports a clear, finish schedules the way back to the menu.
 */
#include "stage/WatchedRun.h"

#include <cstdio>
#include <filesystem>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Log.h"
#include "engine/actions/Sequence.h"
#include "progress/DataManager.h"
#include "stage/GameScene.h"

namespace {

// The stage in hand, as the watch borrows it and gives it back.
struct StageInHand {
    bool nega;
    // World and stage are zero-based here, as in DataManager.
    std::int32_t world;
    std::int32_t stage;
    std::string mapFile;
    std::int32_t character;

    // Has to cover the same fields as putInto, in declaration order; a field written there but not
    // read here could not be given back to the player.
    static StageInHand of(const DataManager& data) {
        return {data.isNega, data.currentWorld, data.currentStage, data.currentMapFile, data.selectedChar};
    }
    void putInto(DataManager& data) const {
        data.isNega = nega;
        data.currentWorld = world;
        data.currentStage = stage;
        data.currentMapFile = mapFile;
        data.selectedChar = character;
    }
};

// World and stage from "w%ds%d.tmx"; any other name plays as world 1, stage 1.
StageInHand stageOf(const RunRecord& run) {
    int world = 1;
    int stage = 1;
    char rest = 0;
    const std::string name = std::filesystem::path(run.mapFile).filename().string();
    // The final %c makes the count reach 3 only if ".tm" and one more character follow the
    // numbers. "w2s5.tmx" gives world 2 and stage 5, stored as 1 and 4. A partial match such as
    // "w3.tmx" has already written world, hence the reset of both.
    if (std::sscanf(name.c_str(), "w%ds%d.tm%c", &world, &stage, &rest) != 3 || world < 1 ||
        world > DataManager::kWorldCount || stage < 1 || stage > DataManager::kStagesPerWorld) {
        world = 1;
        stage = 1;
    }
    return {run.nega, world - 1, stage - 1, run.mapFile, run.character};
}

bool isExitKey(eng::KeyCode key) {
    return key == eng::KeyCode::Escape || key == eng::KeyCode::ButtonB || key == eng::KeyCode::ButtonStart;
}

} // namespace

// The scene reads the stage in hand while it is built; the player's own
// choice of stage and character is back in place before anything can save.
eng::RefPtr<eng::Scene> GameScene::createWatchScene(const RunRecord& run) {
    DataManager& data = DataManager::getInstance();
    const StageInHand players = StageInHand::of(data);
    stageOf(run).putInto(data);
    eng::RefPtr<eng::Scene> scene = createScene();
    // Comes before the checks below, so a failed build also leaves the player's choice restored.
    players.putInto(data);
    if (!scene || scene->getChildren().empty()) return nullptr;
    auto* stage = dynamic_cast<GameScene*>(scene->getChildren().front().get());
    if (stage == nullptr || stage->mapFailed) return nullptr;
    stage->watchedRun = std::make_unique<WatchedRun>(run);
    stage->watchedRun->attach(*stage);
    return scene;
}

void WatchedRun::attach(GameScene& scene) {
    scene.ghostRun.stopRecording();
    scene.ghostRun.dropGhost();
    hideControls(scene);
    exitKeys_ = eng::KeyListener::create([](eng::KeyCode key) { return isExitKey(key); },
                                         [&scene](eng::KeyCode key) {
                                             if (isExitKey(key)) scene.exitToMenu();
                                         });
    scene.addChild(exitKeys_, GameScene::kHudZ);
}

void WatchedRun::hideControls(GameScene& scene) {
    // The recorded presses call the stage's handlers directly, so they still arrive with this
    // listener off, and live keys cannot mix with them.
    scene.keyListener->setEnabled(false);
    const std::initializer_list<eng::Node*> controls{scene.leftButton.get(),      scene.rightButton.get(),
                                                     scene.jumpButton.get(),      scene.leftButtonImage.get(),
                                                     scene.rightButtonImage.get(), scene.jumpButtonImage.get()};
    for (eng::Node* node : controls) {
        node->setVisible(false);
    }
}

void WatchedRun::beforeStep(GameScene& scene) {
    // Relies on events sorted by frame, as a later one holds back those behind it. The first call
    // delivers the events of frame 0.
    for (; next_ < run_.events.size() && run_.events[next_].frame <= stepsDone_; ++next_) {
        const RunRecord::Event& event = run_.events[next_];
        // The event is used up, not postponed: next_ still moves on.
        if (!scene.controlsEnabled) continue;
        switch (event.control) {
        case RunRecord::Control::Left: event.press ? scene.onLeftDown() : scene.onLeftUp(); break;
        case RunRecord::Control::Right: event.press ? scene.onRightDown() : scene.onRightUp(); break;
        case RunRecord::Control::Jump: event.press ? scene.onJumpDown() : scene.onJumpUp(); break;
        }
    }
    ++stepsDone_;
    const int lastInput = run_.events.empty() ? 0 : run_.events.back().frame;
    // With no set end and a last input at frame 240, the limit is 840 and the 841st call ends the
    // run.
    const int limit = run_.untilFrame > 0 ? run_.untilFrame : lastInput + kTailFrames;
    if (stepsDone_ > limit && !finished_) finish(scene);
}

void WatchedRun::finish(GameScene& scene) {
    // A clear and the step limit can both lead here; only the first may log and schedule an exit.
    if (finished_) return;
    finished_ = true;
    eng::log("watch: %s %s ended at %05.2f", run_.mapFile.c_str(), run_.nega ? "nega" : "normal",
             static_cast<double>(scene.elapsedTime));
    scene.runAction(eng::Sequence::create(
        {eng::DelayTime::create(kEndPause), eng::CallFunc::create([&scene] { scene.exitToMenu(); })}));
}
