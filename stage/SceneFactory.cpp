/*
 * Keeps one replaceable callable, which makeStageSelect runs anew for each request. Callers must
 * handle null, as the maker itself may return it.
 */
#include "stage/SceneFactory.h"

#include "engine/core/Log.h"

namespace {

// Constructed on first use, so a registration made during static initialisation still finds it
// ready.
SceneFactory::Maker& stageSelectMaker() {
    static SceneFactory::Maker maker;
    return maker;
}

} // namespace

void SceneFactory::setStageSelectMaker(Maker maker) {
    stageSelectMaker() = std::move(maker);
}

bool SceneFactory::hasStageSelectMaker() {
    return static_cast<bool>(stageSelectMaker());
}

eng::RefPtr<eng::Scene> SceneFactory::makeStageSelect() {
    if (!stageSelectMaker()) {
        eng::log("no stage select scene registered: staying in the stage");
        return nullptr;
    }
    eng::RefPtr<eng::Scene> scene = stageSelectMaker()();
    if (!scene) {
        eng::log("the stage select scene could not be built");
    }
    return scene;
}
