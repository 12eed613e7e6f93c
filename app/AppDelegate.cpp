#include "app/AppDelegate.h"

#include "engine/services/AdService.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "menus/StageSelect.h"
#include "menus/Title.h"
#include "progress/DataManager.h"
#include "progress/RunRecord.h"
#include "stage/GameScene.h"

eng::Application::Delegate::SurfaceRequest AppDelegate::drawingSurfaceRequest() const {
    SurfaceRequest request; // colour and depth: no requirement
    request.stencilBits = 8;
    return request;
}

bool AppDelegate::applicationDidFinishLaunching(eng::Application& app) {
    if (!app.hasView()) {
        app.createView(kViewName);
    }
    // Placements are cached later, by the stage scene.
    eng::AdService::getInstance().init();
    app.setDisplayStats(false);

    eng::Director& director = eng::Director::getInstance();
    director.setAnimationInterval(kFrameInterval);
    // Show-all: the whole design area is visible at any window shape, so all
    // layout can work from origin (0, 0) and the design size.
    app.setDesignResolutionSize(kDesignWidth, kDesignHeight);

    eng::RefPtr<eng::Scene> first = firstScene();
    if (!first) {
        return false;
    }
    director.runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance().startAnimation();
}

eng::RefPtr<eng::Scene> AppDelegate::firstScene() const {
    if (!watchFile_.empty()) {
        if (eng::RefPtr<eng::Scene> watching = watchScene()) return watching;
    }
    return Title::createScene();
}

// The title screen loads the store when it is built; a watch starts before
// it, so it loads the store itself (settings and the stage select's pages).
eng::RefPtr<eng::Scene> AppDelegate::watchScene() const {
    std::string error;
    const std::optional<RunRecord> run = RunRecord::loadFromFile(watchFile_, &error);
    if (!run) {
        eng::log("watch: cannot play %s: %s", watchFile_.c_str(), error.c_str());
        return nullptr;
    }
    DataManager::getInstance().loadData();
    StageSelect::registerWithStage();
    eng::RefPtr<eng::Scene> scene = GameScene::createWatchScene(*run);
    if (!scene) eng::log("watch: cannot play %s: its stage %s cannot be played", watchFile_.c_str(), run->mapFile.c_str());
    return scene;
}
