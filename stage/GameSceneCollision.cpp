#include "stage/GameScene.h"

namespace {

// The exit lets the player in only through its middle.
constexpr float kExitSideInset = 0.35f;

} // namespace

eng::Rect GameScene::exitBox() const {
    const eng::Rect box = exitPortal->getBoundingBox();
    const float inset = box.size.width * kExitSideInset;
    return eng::Rect(box.origin.x + inset, box.origin.y, box.size.width - 2 * inset, box.size.height);
}
