#pragma once

#include <cstdint>

#include "engine/actions/ActionManager.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Size.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/core/Vec2.h"

namespace eng {

class Renderer;
class Scene;
class TransitionCrossFade;

// The one running scene, the frame clock and the engine's managers.
//
// One frame, in this order:
//   0. input: the platform layer delivers the frame's touches through the
//      handleTouch* entry points before it calls stepFrame;
//   stepFrame(dt) then does
//   1. scene change: a scene given to replaceScene, or the start of a
//      cross-fade, takes effect;
//   2. scheduled callbacks (Scheduler: Node::update and named callbacks);
//   3. actions (ActionManager);
//   4. cross-fade clock: a fade that has run its duration hands over;
//   5. drawing, when a renderer is set (tests run without one).
// Nothing blocks and nothing starts threads; everything runs on the caller's
// thread.
class Director final {
public:
    // Created on first use.
    static Director& getInstance();
    // The instance if one exists, without creating one.
    static Director* instanceIfExists();
    // Tears the director down: the running scene (and one in a cross-fade)
    // leaves the stage and is released, every action and schedule is dropped.
    // The next getInstance() builds a fresh one, so tests start clean by
    // calling this in their set-up or tear-down.
    static void purgeDirector();

    // Show-all: the whole design area is visible, so the visible origin is
    // (0, 0) and the visible size is the design size.
    void setDesignResolutionSize(float width, float height);
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    Size getWinSize() const { return designSize_; }

    // Runs the first scene at once (it enters the stage now). With a scene
    // already running it behaves as replaceScene.
    void runWithScene(const RefPtr<Scene>& scene);
    // The running scene is replaced at the start of the next frame: the old one
    // leaves (onExit, cleanup) and is released, the new one enters.
    void replaceScene(const RefPtr<Scene>& scene);
    // As replaceScene, under a cross-fade: from the next frame on both scenes
    // run while the new one fades in over the old; after `duration` seconds
    // the old scene leaves and the new one becomes the running scene.
    void replaceSceneWithCrossFade(const RefPtr<Scene>& scene, float duration);
    // The scene in charge: during a cross-fade still the outgoing one.
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return transition_ != nullptr; }

    // The frame interval the platform loop aims for (seconds).
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }
    // While stopped, stepFrame does nothing: the game's clocks freeze.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the platform loop to finish; it then calls purgeDirector().
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // Runs one frame (see the order above).
    void stepFrame(float dt);
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // The dt of the frame being run (or the last one).
    float getDeltaTime() const { return deltaTime_; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(Color4B color) { clearColor_ = color; }

    // Input in design units, delivered before stepFrame.
    void handleTouchBegan(int id, Vec2 designPoint);
    void handleTouchMoved(int id, Vec2 designPoint);
    void handleTouchEnded(int id, Vec2 designPoint);
    void handleTouchCancelled(int id, Vec2 designPoint);

    ActionManager& getActionManager() { return actionManager_; }
    Scheduler& getScheduler() { return scheduler_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();

    void applyPendingScene();
    void swapToScene(const RefPtr<Scene>& scene);
    void advanceTransition(float dt);
    void finishTransition();
    void draw();
    void shutDown();

    Size designSize_;
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    float pendingFadeDuration_ = 0.0f;
    bool pendingFade_ = false;
    RefPtr<TransitionCrossFade> transition_;

    float animationInterval_ = 1.0f / 60.0f;
    bool animating_ = true;
    bool ending_ = false;
    std::uint64_t totalFrames_ = 0;
    float deltaTime_ = 0.0f;

    Renderer* renderer_ = nullptr;
    Color4B clearColor_ = Color4B(0, 0, 0, 255);

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
};

} // namespace eng
