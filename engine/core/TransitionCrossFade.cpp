/*
 * Carries two scenes through a timed cross-fade and hands over to the incoming one. The order is
 * init, start, then advance until it returns true, then finish; abandon is the way out without a
 * hand-over. The clock that advance moves feeds getProgress, which draw turns into the incoming
 * scene's opacity. After finish the incoming scene is still held, so it can be fetched, while
 * abandon drops both.
 */
#include "engine/core/TransitionCrossFade.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
// Summed frame times drift; a fade this close to its end is over.
constexpr float kEndTolerance = 1e-5f;
} // namespace

RefPtr<TransitionCrossFade> TransitionCrossFade::create(const RefPtr<Scene>& outgoing,
                                                        const RefPtr<Scene>& incoming,
                                                        float duration) {
    return eng::create<TransitionCrossFade>(outgoing, incoming, duration);
}

bool TransitionCrossFade::init(const RefPtr<Scene>& outgoing, const RefPtr<Scene>& incoming,
                               float duration) {
    // Only the incoming scene is required. A null outgoing one is accepted, and finish, abandon
    // and draw each check for it.
    if (!incoming) {
        return false;
    }
    outgoing_ = outgoing;
    incoming_ = incoming;
    duration_ = std::max(duration, 0.0f);
    return true;
}

TransitionCrossFade::~TransitionCrossFade() = default;

void TransitionCrossFade::start() {
    elapsed_ = 0.0f;
    // A scene that is already running must not be entered a second time.
    if (!incoming_->isRunning()) {
        incoming_->onEnter();
    }
}

bool TransitionCrossFade::advance(float dt) {
    elapsed_ += dt;
    return elapsed_ >= duration_ - kEndTolerance;
}

float TransitionCrossFade::getProgress() const {
    // A zero duration counts as complete at once, which also keeps the division below away from
    // zero.
    if (duration_ <= 0.0f) {
        return 1.0f;
    }
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

void TransitionCrossFade::finish() {
    if (outgoing_) {
        if (outgoing_->isRunning()) {
            outgoing_->onExit();
        }
        outgoing_->cleanup();
    }
    incoming_->onEnterTransitionDidFinish();
    outgoing_.reset();
    outgoingImage_.reset();
    incomingImage_.reset();
}

void TransitionCrossFade::abandon() {
    for (const RefPtr<Scene>& scene : {outgoing_, incoming_}) {
        if (!scene) {
            continue;
        }
        // An incoming scene that was never started has not entered, so it gets no onExit, but
        // cleanup still runs.
        if (scene->isRunning()) {
            scene->onExit();
        }
        scene->cleanup();
    }
    outgoing_.reset();
    incoming_.reset();
    outgoingImage_.reset();
    incomingImage_.reset();
}

void TransitionCrossFade::drawSceneInto(Renderer& renderer, Scene& scene, Texture& target) {
    // The push comes before beginFrame so that the clear and the scene land in the texture; the
    // pop restores the previous target.
    renderer.pushTarget(&target);
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    scene.visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    renderer.popTarget();
}

void TransitionCrossFade::draw(Renderer& renderer) {
    if (!outgoingImage_) {
        // As fine as the frame shows them: a small window pays small fills.
        outgoingImage_ = renderer.createFrameSizedTarget();
        incomingImage_ = renderer.createFrameSizedTarget();
    }
    if (!outgoingImage_ || !incomingImage_) {
        // No render targets on this device: show the incoming scene plainly.
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        incoming_->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
        return;
    }
    if (outgoing_) {
        drawSceneInto(renderer, *outgoing_, *outgoingImage_);
    }
    // Both images are finished before the visible frame begins, so the beginFrame/endFrame pairs
    // never nest.
    drawSceneInto(renderer, *incoming_, *incomingImage_);
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    if (outgoing_) {
        renderer.drawFullScreen(outgoingImage_.get(), BlendFunc::disable(), 255);
    }
    // Half-way, 0.5 * 255 = 127.5 rounds to 128. Without an outgoing scene the incoming one rises
    // out of the black clear colour.
    const auto alpha = static_cast<std::uint8_t>(std::lround(getProgress() * 255.0f));
    renderer.drawFullScreen(incomingImage_.get(), BlendFunc::alphaBlend(), alpha);
    renderer.endFrame();
}

} // namespace eng
