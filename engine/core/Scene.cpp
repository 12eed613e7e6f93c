/*
 * Builds a scene node whose content size is taken from the Director once, during init.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace eng {

RefPtr<Scene> Scene::create() {
    return eng::create<Scene>();
}

bool Scene::init() {
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

} // namespace eng
