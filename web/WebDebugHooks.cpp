#include "web/WebDebugHooks.h"

#include <emscripten.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/core/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/platform/WebStorage.h"
#include "stage/GameScene.h"
#include "web/WebPage.h"

namespace web {

namespace {

constexpr const char* kProbeName = "web-touch-probe";
constexpr const char* kHoldName = "web-frame-hold";

std::uint64_t framesRun = 0;
bool probeWanted = false;
int touchesBegan = 0;
// The game stops once the Director has run this many frames (-1: never).
long long holdAt = -1;
// Main-thread milliseconds of the browser frames that stepped the game,
// recorded until `frameTimesWanted` are in.
std::vector<double> frameTimes;
std::size_t frameTimesWanted = 0;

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

// Checks on every game frame whether the next one reaches the hold; then the
// Director stops, so the rest of the animation frame's steps do nothing and
// touches sent meanwhile reach the game before the frame after the hold.
class FrameHold final : public eng::Node {
public:
    bool init() override {
        setName(kHoldName);
        schedule([](float) {
            eng::Director& director = eng::Director::getInstance();
            if (holdAt >= 0 && static_cast<long long>(director.getTotalFrames()) + 1 >= holdAt) {
                director.stopAnimation();
            }
        }, 0.0f, "web-frame-hold");
        return true;
    }
};

void joinHold() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (holdAt >= 0 && scene != nullptr && scene->getChildByName(kHoldName) == nullptr) {
        scene->addChild(eng::create<FrameHold>());
    }
}

} // namespace

void noteFrameTime(double milliseconds, bool stepped) {
    if (stepped && frameTimes.size() < frameTimesWanted) {
        frameTimes.push_back(milliseconds);
    }
}

void afterFrame(eng::Application& app) {
    framesRun = app.framesRun();
    joinHold();
    // Each scene is new, so the probes join every scene that runs.
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!probeWanted) {
        return;
    }
    if (scene != nullptr && scene->getChildByName(kProbeName) == nullptr) {
        scene->addChild(eng::create<TouchProbe>(), INT_MAX);
    }
}

} // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE int qr_debug_frames() { return static_cast<int>(web::framesRun); }

// Game frames the Director has stepped (animation frames may step none or
// several of them).
// Records the main thread's time of the next `count` browser frames that step
// the game; qr_debug_frame_times_recorded() counts them, qr_debug_frame_time(i)
// gives one in milliseconds.
EMSCRIPTEN_KEEPALIVE void qr_debug_record_frame_times(int count) {
    web::frameTimes.clear();
    web::frameTimesWanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    web::frameTimes.reserve(web::frameTimesWanted);
}

EMSCRIPTEN_KEEPALIVE int qr_debug_frame_times_recorded() { return static_cast<int>(web::frameTimes.size()); }

EMSCRIPTEN_KEEPALIVE double qr_debug_frame_time(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < web::frameTimes.size() ? web::frameTimes[index] : -1.0;
}

EMSCRIPTEN_KEEPALIVE int qr_debug_game_frames() {
    return static_cast<int>(eng::Director::getInstance().getTotalFrames());
}

// Lets the game run until the Director has stepped `frame` game frames, then
// holds it there (touches sent while held reach the game before the next
// frame). A negative frame lets it run freely again. Returns the frames so far.
EMSCRIPTEN_KEEPALIVE int qr_debug_run_to(int frame) {
    eng::Director& director = eng::Director::getInstance();
    web::holdAt = frame;
    web::joinHold();
    if (frame < 0 || static_cast<long long>(director.getTotalFrames()) < frame) {
        director.startAnimation();
    } else {
        director.stopAnimation();
    }
    return static_cast<int>(director.getTotalFrames());
}

// The stage's controls as held now: 1 left, 2 right, 4 jump (-1: no stage).
EMSCRIPTEN_KEEPALIVE int qr_debug_stage_controls() {
    const GameScene* stage = web::runningStage();
    if (stage == nullptr) return -1;
    const StageSim& sim = stage->sim;
    return (sim.leftHeld() ? 1 : 0) | (sim.rightHeld() ? 2 : 0) | (sim.body().jumpHeld ? 4 : 0);
}

// 1 once the stage's clear panel has slid to its place on the screen.
EMSCRIPTEN_KEEPALIVE int qr_debug_clear_panel_shown() {
    const GameScene* stage = web::runningStage();
    if (stage == nullptr || !stage->clearPanelKeys) return 0;
    const eng::Node* panel = stage->clearPanelKeys->getParent();
    if (panel == nullptr || !panel->isVisible()) return 0;
    const eng::Vec2 at = panel->getPosition();
    return at.x == 0.0f && at.y == 0.0f ? 1 : 0;
}

// The running stage: -1 no stage, 0 ready, 1 playing, 2 cleared, 3 dead.
EMSCRIPTEN_KEEPALIVE int qr_debug_stage_state() {
    const GameScene* stage = web::runningStage();
    if (stage == nullptr) return -1;
    if (stage->cleared) return 2;
    if (stage->dead) return 3;
    return stage->inPlay ? 1 : 0;
}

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
