#include "engine/actions/Follow.h"
#include "progress/DataManager.h"
#include "stage/GameScene.h"

// The stage backdrop: the menus' recipe in its stage variant, in the colour
// of the world played. Unless effects are low, its two shape layers drift
// after the player's slow backdrop anchors, the far one least.
void GameScene::loadBG() {
    backdrop.build(*this, MenuBackdrop::Variant::Stage);
    updateBGColor();
    if (DataManager::getInstance().lowEfx != 0) {
        return;
    }
    const std::pair<eng::Node*, eng::RefPtr<eng::Node>> drifts[] = {
        {backdrop.bgLayerFar.get(), player->farBackdropAnchor},
        {backdrop.bgLayerNear.get(), player->nearBackdropAnchor}};
    for (const auto& [layer, anchor] : drifts) {
        eng::RefPtr<eng::Follow> follow = eng::Follow::create(anchor);
        follow->setTag(MenuBackdrop::kFollowTag);
        layer->runAction(follow);
    }
}

// World index 0..5 gives world colour 1..6; any other leaves the fill as it is.
void GameScene::updateBGColor() {
    backdrop.setWorldColor(DataManager::getInstance().currentWorld + 1);
}
