#include "web/WebDebugHooks.h"

#include <emscripten.h>

#include <climits>
#include <cstdint>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/WebStorage.h"

namespace web {

namespace {

constexpr const char* kProbeName = "web-touch-probe";

std::uint64_t framesRun = 0;
bool probeWanted = false;
int touchesBegan = 0;

// Sits above everything in the running scene and sees each new touch first.
// It never claims one, so the game's own nodes still get every touch.
class TouchProbe final : public eng::Node {
public:
    bool init() override {
        setName(kProbeName);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(const eng::Touch& touch) override {
        ++touchesBegan;
        eng::log("web: touch %d began at %.0f, %.0f", touch.id, touch.location.x, touch.location.y);
        return false;
    }
};

} // namespace

void afterFrame(eng::Application& app) {
    framesRun = app.framesRun();
    if (!probeWanted) {
        return;
    }
    // Each scene is new, so the probe joins every scene that runs.
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (scene != nullptr && scene->getChildByName(kProbeName) == nullptr) {
        scene->addChild(eng::create<TouchProbe>(), INT_MAX);
    }
}

} // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE int qr_debug_frames() { return static_cast<int>(web::framesRun); }

// Starts logging touches ("web: touch <id> began at <x>, <y>", design units).
EMSCRIPTEN_KEEPALIVE void qr_debug_watch_touches() { web::probeWanted = true; }

EMSCRIPTEN_KEEPALIVE int qr_debug_touches_began() { return web::touchesBegan; }

EMSCRIPTEN_KEEPALIVE int qr_debug_store_get(const char* key, int fallback) {
    return eng::KeyValueStore::getInstance().getIntegerForKey(key, fallback);
}

// Sets and flushes at once, as the game does; 1 when the flush worked.
EMSCRIPTEN_KEEPALIVE int qr_debug_store_set(const char* key, int value) {
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    store.setIntegerForKey(key, value);
    return store.flush() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qr_debug_storage_pushes() { return eng::WebStorage::completedPushes(); }

EMSCRIPTEN_KEEPALIVE int qr_debug_storage_failures() { return eng::WebStorage::failedPushes(); }

} // extern "C"
