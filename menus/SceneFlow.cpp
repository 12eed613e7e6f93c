/*
 * Builds the next scene first and hands it to the Director only when that worked, either at once
 * or from a timed action on a node.
 */
#include "menus/SceneFlow.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/actions/Sequence.h"

void SceneFlow::replace(const SceneFactory& build, float fade) {
    eng::RefPtr<eng::Scene> scene = build ? build() : nullptr;
    if (!scene) {
        eng::log("scene change: the next scene could not be built");
        return;
    }
    eng::Director::getInstance().replaceSceneWithCrossFade(scene, fade);
}

void SceneFlow::replaceAfter(eng::Node& runner, float delay, SceneFactory build, float fade) {
    // The factory moves into the action because it is called only after the delay, when this
    // function has returned.
    runner.runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::CallFunc::create([build = std::move(build), fade] { replace(build, fade); })}));
}
