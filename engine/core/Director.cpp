/*
 * Owns the running scene and drives each frame: scene changes, scheduled callbacks, actions, the
 * cross-fade clock and drawing. Scene requests are parked in pending_ and applied at the start of
 * a frame, either as a plain swap or as a cross-fade held in transition_. During a fade, running_
 * stays on the outgoing scene until finishTransition hands over.
 */
#include "engine/core/Director.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionCrossFade.h"

namespace eng {

namespace {
Director* theDirector = nullptr;
} // namespace

Director::Director() = default;

Director::~Director() {
    shutDown();
}

Director& Director::getInstance() {
    if (!theDirector) {
        theDirector = new Director();
    }
    return *theDirector;
}

Director* Director::instanceIfExists() {
    return theDirector;
}

void Director::purgeDirector() {
    if (!theDirector) {
        return;
    }
    // The scenes leave while the director still stands, so whatever they run
    // on the way out finds it; nodes that die later have nothing to unregister.
    theDirector->shutDown();
    Director* director = theDirector;
    theDirector = nullptr;
    delete director;
}

// Runs twice on a purge, once directly and once from the destructor, so every step must cope with
// having nothing left to do.
void Director::shutDown() {
    touchDispatcher_.reset();
    pending_.reset();
    if (transition_) {
        const RefPtr<TransitionCrossFade> transition = std::move(transition_);
        transition->abandon();
    }
    if (running_) {
        // The local reference keeps the scene alive until its exit and cleanup have returned.
        const RefPtr<Scene> scene = std::move(running_);
        if (scene->isRunning()) {
            scene->onExit();
        }
        scene->cleanup();
    }
    // Done after the scenes have left, so anything they start on the way out is dropped as well.
    actionManager_.removeAll();
    scheduler_.unscheduleAll();
}

void Director::setDesignResolutionSize(float width, float height) {
    designSize_ = Size(width, height);
}

void Director::setAnimationInterval(float seconds) {
    if (seconds > 0.0f) {
        animationInterval_ = seconds;
    }
}

// ------------------------------------------------------------------- scenes

void Director::runWithScene(const RefPtr<Scene>& scene) {
    if (!scene) {
        log("Director: runWithScene with no scene ignored");
        return;
    }
    if (running_ || transition_) {
        replaceScene(scene);
        return;
    }
    swapToScene(scene);
}

void Director::replaceScene(const RefPtr<Scene>& scene) {
    if (!scene) {
        log("Director: replaceScene with no scene ignored");
        return;
    }
    // One slot, so the last request before the frame wins. Waiting for the frame also lets a scene
    // ask for its own replacement from a callback without being torn down inside it.
    pending_ = scene;
    pendingFade_ = false;
}

void Director::replaceSceneWithCrossFade(const RefPtr<Scene>& scene, float duration) {
    if (!scene) {
        log("Director: replaceSceneWithCrossFade with no scene ignored");
        return;
    }
    pending_ = scene;
    pendingFade_ = true;
    pendingFadeDuration_ = duration;
}

// Plain hand-over: the old scene leaves and is released, the new one enters.
void Director::swapToScene(const RefPtr<Scene>& scene) {
    // The old scene leaves completely before the new one enters, and this reference holds it until
    // the function returns.
    const RefPtr<Scene> old = std::move(running_);
    if (old) {
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
    }
    running_ = scene;
    if (!scene->isRunning()) {
        scene->onEnter();
    }
    // With no fade to wait for, the end of the transition is reported right after entering.
    scene->onEnterTransitionDidFinish();
}

void Director::applyPendingScene() {
    if (!pending_) {
        return;
    }
    // A new change cuts a running fade short.
    if (transition_) {
        finishTransition();
    }
    const RefPtr<Scene> next = std::move(pending_);
    // Checked after the fade was finished: asking again for the scene that was fading in just ends
    // its fade, instead of making it leave and enter again.
    if (next == running_) {
        return;
    }
    // A fade needs a scene to fade from; without one the request becomes a plain swap.
    if (pendingFade_ && running_) {
        transition_ = TransitionCrossFade::create(running_, next, pendingFadeDuration_);
        transition_->start();
        return;
    }
    swapToScene(next);
}

void Director::advanceTransition(float dt) {
    if (transition_ && transition_->advance(dt)) {
        finishTransition();
    }
}

void Director::finishTransition() {
    const RefPtr<TransitionCrossFade> transition = std::move(transition_);
    // Holds the outgoing scene past the reassignment of running_ below and through finish().
    const RefPtr<Scene> outgoing = retainRef(transition->getOutgoing());
    // Set before finish(), so code run from there already sees the incoming scene as the running
    // one.
    running_ = retainRef(transition->getIncoming());
    transition->finish();
}

// -------------------------------------------------------------------- frame

void Director::stepFrame(float dt) {
    // While stopped, a pending scene also waits, and nothing is drawn or counted.
    if (!animating_) {
        return;
    }
    deltaTime_ = dt;
    applyPendingScene();
    touchDispatcher_.dropStaleClaims();
    scheduler_.update(dt);
    actionManager_.update(dt);
    advanceTransition(dt);
    draw();
    ++totalFrames_;
}

void Director::draw() {
    if (!renderer_) {
        return;
    }
    // The transition takes over the whole drawing step; clearColor_ is not used here meanwhile.
    if (transition_) {
        transition_->draw(*renderer_);
        return;
    }
    renderer_->beginFrame(clearColor_);
    if (running_) {
        running_->visit(*renderer_, AffineTransform::identity());
    }
    renderer_->endFrame();
}

// -------------------------------------------------------------------- input

void Director::handleTouchBegan(int id, Vec2 designPoint) {
    // Nothing new is taken while scenes are changing hands.
    if (transition_) {
        return;
    }
    // Keeps the scene alive through the dispatch even if a handler changes running_.
    const RefPtr<Scene> scene = running_;
    touchDispatcher_.touchBegan(scene.get(), id, designPoint);
}

// Moves, ends and cancels are passed on during a cross-fade too, so a touch begun before it can
// still run its course.
void Director::handleTouchMoved(int id, Vec2 designPoint) {
    touchDispatcher_.touchMoved(id, designPoint);
}

void Director::handleTouchEnded(int id, Vec2 designPoint) {
    touchDispatcher_.touchEnded(id, designPoint);
}

void Director::handleTouchCancelled(int id, Vec2 designPoint) {
    touchDispatcher_.touchCancelled(id, designPoint);
}

} // namespace eng
