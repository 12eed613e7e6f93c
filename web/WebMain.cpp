#include "web/WebMain.h"

#include <emscripten.h>

#include <cstdint>

#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/platform/WebStorage.h"
#include "web/WebDebugHooks.h"
#include "web/WebPage.h"

namespace web {

namespace {

constexpr const char* kSaveFolder = "/saves";

eng::Application* runningApp = nullptr;
std::string storePath;
bool watching = false;

void browserFrame() {
    if (!eng::WebStorage::isReady()) {
        return; // saved progress is still loading; the game must not start without it
    }
    if (!watching) {
        // As loaded: from here on, every write of the store is pushed back.
        eng::WebStorage::watchFile(storePath);
        watching = true;
    }
    const double startMs = emscripten_get_now();
    const std::uint64_t framesBefore = runningApp->framesRun();
    // Writes between frames (the page's hooks) and during the frame.
    eng::WebStorage::persistIfChanged();
    if (!runningApp->runOneFrame()) {
        eng::log("web: the game has ended");
        emscripten_cancel_main_loop();
        return;
    }
    eng::WebStorage::persistIfChanged();
    pageAfterFrame();
    noteFrameTime(emscripten_get_now() - startMs, runningApp->framesRun() > framesBefore);
    afterFrame(*runningApp);
}

} // namespace

int runInBrowser(eng::Application& app, const std::string& dataDirectory) {
    const std::string folder = dataDirectory.empty() ? kSaveFolder : dataDirectory;
    eng::KeyValueStore::setDataDirectory(folder);
    storePath = folder + "/" + eng::KeyValueStore::kFileName;
    eng::WebStorage::mount(folder);
    runningApp = &app;
    // 0: on the browser's animation frames; the frame pacer keeps the game at
    // its own interval whatever the screen's rate. Does not return.
    emscripten_set_main_loop(browserFrame, 0, 1);
    return 0;
}

} // namespace web
