#pragma once

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// The one way the game changes screens: the running scene is replaced by a
// newly built one under a cross-fade; there is no scene stack.
class SceneFlow final {
public:
    static constexpr float kCrossFade = 0.35f;

    using SceneFactory = std::function<eng::RefPtr<eng::Scene>()>;

    // Wraps a new layer of type T in a scene; null when the layer's set-up fails.
    template <typename T>
    static eng::RefPtr<eng::Scene> sceneWith() {
        eng::RefPtr<T> layer = eng::create<T>();
        if (!layer) return nullptr;
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        scene->addChild(layer);
        return scene;
    }

    // Builds the target and replaces the running scene with it; a target
    // that cannot be built is logged and the current scene stays.
    static void replace(const SceneFactory& build, float fade = kCrossFade);
    // The same, run on `runner` after `delay` seconds (a scene's way out
    // after its closing animation).
    static void replaceAfter(eng::Node& runner, float delay, SceneFactory build, float fade = kCrossFade);
};
