#include "app/AppDelegate.h"

#include "engine/AdService.h"
#include "engine/Director.h"
#include "menus/Title.h"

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

    eng::RefPtr<eng::Scene> first = Title::createScene();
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
