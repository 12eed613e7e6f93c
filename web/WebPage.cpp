/*
 * Reports to the page when a stage appears or goes away, by comparing a fresh lookup after the
 * frame with the last answer told, and saves when the page says it is hidden.
 */
#include "web/WebPage.h"

#include <emscripten.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/WebStorage.h"
#include "stage/GameScene.h"

namespace web {

namespace {

enum class StageShown { Unknown, No, Yes };

// Unknown equals neither answer, so the first call reports even when no stage is shown.
StageShown lastTold = StageShown::Unknown;

// The page may have no qrPage (an old shell, a test page): then nothing.
EM_JS(void, qr_page_tell_stage_shown, (int shown), {
    if (Module.qrPage && Module.qrPage.stageShown) Module.qrPage.stageShown(shown !== 0);
});

} // namespace

GameScene* runningStage() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    // Looks at direct children only and returns the first match; the scene keeps ownership, so
    // look it up again rather than store it.
    for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
        if (auto* stage = dynamic_cast<GameScene*>(child.get())) {
            return stage;
        }
    }
    return nullptr;
}

void pageAfterFrame() {
    const StageShown now = runningStage() != nullptr ? StageShown::Yes : StageShown::No;
    if (now == lastTold) {
        return;
    }
    lastTold = now;
    qr_page_tell_stage_shown(now == StageShown::Yes ? 1 : 0);
}

} // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void qr_page_hidden() {
    eng::log("web: the page is hidden; saving to browser storage");
    eng::WebStorage::persist();
}

} // extern "C"
