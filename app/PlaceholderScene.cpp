/*
 * Builds a still picture in init(), stacked by z-order as background, bar, then title; only a
 * failed base init() fails the scene, while a bar or title that comes back null is left out.
 */
#include "app/PlaceholderScene.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

eng::RefPtr<PlaceholderScene> PlaceholderScene::create() {
    return eng::create<PlaceholderScene>();
}

bool PlaceholderScene::init() {
    if (!eng::Scene::init()) {
        return false;
    }
    const eng::Size size = eng::Director::getInstance().getVisibleSize();
    const eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);

    addChild(eng::LayerColor::create(eng::Color4B(91, 152, 6, 255)), 0);

    if (eng::RefPtr<eng::Sprite> bar = eng::Sprite::create("whitepixel.png")) {
        const eng::Size pixel = bar->getContentSize();
        // Dividing by the image's own size gives a 1200 by 24 bar whatever the file measures: a
        // 4-pixel-wide image is scaled by 300. The floor of 1 prevents division by zero.
        bar->setScaleX(1200.0f / std::max(pixel.width, 1.0f));
        bar->setScaleY(24.0f / std::max(pixel.height, 1.0f));
        bar->setPosition(centre + eng::Vec2(0, -120));
        bar->setColor(eng::Color3B(255, 255, 155));
        addChild(bar, 1);
    }

    if (eng::RefPtr<eng::Label> title = eng::Label::createWithTTF("Quillrun", "Cadenza.ttf", 220)) {
        title->setPosition(centre + eng::Vec2(0, 60));
        title->enableShadow(eng::Color4B(0, 0, 0, 255), eng::Vec2(12, -12));
        addChild(title, 2);
    }
    return true;
}
