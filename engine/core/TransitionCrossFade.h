#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Renderer;
class Scene;
class Texture;

// The hand-over from one scene to the next under a cross-fade. Both scenes
// run while it lasts; each frame both are drawn into render targets (sized
// to the frame output when the fade starts) and shown as the outgoing one
// opaque with the incoming one over it at rising opacity.
// Without a renderer only the timing runs. Driven by the Director.
class TransitionCrossFade : public Ref {
public:
    static RefPtr<TransitionCrossFade> create(const RefPtr<Scene>& outgoing,
                                              const RefPtr<Scene>& incoming, float duration);
    bool init(const RefPtr<Scene>& outgoing, const RefPtr<Scene>& incoming, float duration);
    ~TransitionCrossFade() override;

    // The incoming scene enters the stage (onEnter): from now on both run.
    void start();
    // Adds dt to the fade clock; true once the duration has passed.
    bool advance(float dt);
    // The outgoing scene leaves (onExit, cleanup); the incoming one gets
    // onEnterTransitionDidFinish. The Director makes it the running scene.
    void finish();
    // Drops both scenes without a hand-over (director shut-down).
    void abandon();

    // 0 at the start, 1 at the end.
    float getProgress() const;
    float getDuration() const { return duration_; }
    Scene* getOutgoing() const { return outgoing_.get(); }
    Scene* getIncoming() const { return incoming_.get(); }

    void draw(Renderer& renderer);

private:
    void drawSceneInto(Renderer& renderer, Scene& scene, Texture& target);

    RefPtr<Scene> outgoing_;
    RefPtr<Scene> incoming_;
    RefPtr<Texture> outgoingImage_;
    RefPtr<Texture> incomingImage_;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
};

} // namespace eng
