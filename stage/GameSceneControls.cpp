#include "engine/core/Director.h"
#include "progress/DataManager.h"
#include "stage/ControllerLayout.h"
#include "stage/GameScene.h"

namespace {

constexpr const char* kStripImage = "whitepixel.png";
constexpr const char* kArrowImage = "btnLeft.png";
constexpr int kArrowZ = 99;
constexpr std::uint8_t kReleasedOpacity = 25;
constexpr std::uint8_t kPressedOpacity = 55;

} // namespace

// Three invisible strips take the touches; three arrows show where they are
// and light up while pressed. Run left and right share a menu, so one finger
// slides between them; jump sits in the HUD menu, so a second finger can jump
// while the first runs.
void GameScene::loadController() {
    leftButton = makeStrip([this] { onLeftDown(); }, [this] { onLeftUp(); });
    rightButton = makeStrip([this] { onRightDown(); }, [this] { onRightUp(); });
    jumpButton = makeStrip([this] { onJumpDown(); }, [this] { onJumpUp(); });
    controlsMenu->addChild(leftButton);
    controlsMenu->addChild(rightButton);
    hudMenu->addChild(jumpButton);

    leftButtonImage = makeArrow(0.0f);
    rightButtonImage = makeArrow(180.0f);   // points right
    jumpButtonImage = makeArrow(90.0f);     // clockwise: points up

    // The menus sit at the visible origin, so the strips are laid out from
    // (0, 0) in menu space; the arrows are the scene's own children.
    eng::Director& director = eng::Director::getInstance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size size = director.getVisibleSize();
    const DataManager& data = DataManager::getInstance();
    const ControllerLayout first =
        ControllerLayout::at(1.0f, 0.0f, ControllerLayout::kFirstPassJumpTopMargin, origin, size);
    first.apply(*leftButton, *rightButton, *jumpButton, *leftButtonImage, *rightButtonImage, *jumpButtonImage);
    const ControllerLayout layout =
        ControllerLayout::forSettings(data.controllerSize, data.controllerPos, origin, size);
    layout.apply(*leftButton, *rightButton, *jumpButton, *leftButtonImage, *rightButtonImage, *jumpButtonImage);
    for (eMenuItemImage* strip : {leftButton.get(), rightButton.get(), jumpButton.get()}) {
        strip->setPosition(strip->getPosition() - origin);
    }
}

eng::RefPtr<eMenuItemImage> GameScene::makeStrip(std::function<void()> down, std::function<void()> up) {
    eng::RefPtr<eMenuItemImage> strip = eMenuItemImage::create(kStripImage, kStripImage);
    strip->setOnDownCallback([down](eng::MenuItem*) { down(); });
    strip->setCallback([up](eng::MenuItem*) { up(); });
    strip->setOpacity(0);
    return strip;
}

eng::RefPtr<eng::Sprite> GameScene::makeArrow(float rotation) {
    eng::RefPtr<eng::Sprite> arrow = eng::Sprite::create(kArrowImage);
    arrow->setRotation(rotation);
    arrow->setOpacity(kReleasedOpacity);
    addChild(arrow, kArrowZ);
    return arrow;
}

void GameScene::enableControls(bool enabled) {
    const bool comingBack = enabled && !controlsEnabled;
    controlsEnabled = enabled;
    leftButton->setEnabled(enabled);
    rightButton->setEnabled(enabled);
    jumpButton->setEnabled(enabled);
    if (enabled) {
        if (comingBack) pressStripsStillHeld();
        return;
    }
    // A strip still held loses its pressed look; disabled, it runs no handler.
    forgetHeldKeys();
    if (leftHeld) releasePressedLook(*leftButton);
    if (rightHeld) releasePressedLook(*rightButton);
    if (sim.body().jumpHeld) releasePressedLook(*jumpButton);
}

void GameScene::releasePressedLook(eMenuItemImage& strip) {
    strip.unselected();
}

// A menu keeps following its finger while the strips are off, so the strip
// under a finger that stayed down (or slid there meanwhile) is pressed again
// as they come back.
void GameScene::pressStripsStillHeld() {
    for (eMenuItemImage* strip : {leftButton.get(), rightButton.get(), jumpButton.get()}) {
        const auto* menu = dynamic_cast<const eng::Menu*>(strip->getParent());
        if (menu && menu->getSelectedItem() == strip) {
            strip->selected();
        }
    }
}

// A press also starts play (StageSim::apply).
void GameScene::onJumpDown() {
    ghostRun.noteInput(RunRecord::Control::Jump, true, controlsEnabled);
    if (inputLocked) return;
    jumpButtonImage->setOpacity(kPressedOpacity);
    applyControl(StageSim::Control::Jump, true);
}

void GameScene::onJumpUp() {
    ghostRun.noteInput(RunRecord::Control::Jump, false, controlsEnabled);
    if (inputLocked) return;
    jumpButtonImage->setOpacity(kReleasedOpacity);
    applyControl(StageSim::Control::Jump, false);
}

void GameScene::onLeftDown() {
    ghostRun.noteInput(RunRecord::Control::Left, true, controlsEnabled);
    if (inputLocked) return;
    leftButtonImage->setOpacity(kPressedOpacity);
    applyControl(StageSim::Control::Left, true);
}

void GameScene::onLeftUp() {
    ghostRun.noteInput(RunRecord::Control::Left, false, controlsEnabled);
    if (inputLocked) return;
    leftButtonImage->setOpacity(kReleasedOpacity);
    applyControl(StageSim::Control::Left, false);
}

void GameScene::onRightDown() {
    ghostRun.noteInput(RunRecord::Control::Right, true, controlsEnabled);
    if (inputLocked) return;
    rightButtonImage->setOpacity(kPressedOpacity);
    applyControl(StageSim::Control::Right, true);
}

void GameScene::onRightUp() {
    ghostRun.noteInput(RunRecord::Control::Right, false, controlsEnabled);
    if (inputLocked) return;
    rightButtonImage->setOpacity(kReleasedOpacity);
    applyControl(StageSim::Control::Right, false);
}
