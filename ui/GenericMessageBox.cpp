#include "ui/GenericMessageBox.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "sound/SoundManager.h"

namespace {

constexpr const char* kPanelImage = "pop-bg.png";
constexpr const char* kOkImage = "btn-ok.png";
constexpr const char* kCancelImage = "btn-cancel.png";
constexpr const char* kFont = "Cadenza.ttf";
constexpr float kFontSize = 72.0f;
constexpr float kButtonScale = 0.5f;
constexpr std::uint8_t kPressedOpacity = 175;
constexpr const char* kDimImage = "whitepixel.png";
// The screen behind the box is darkened to this opacity, so nothing of it
// ghosts through or competes with the message.
constexpr std::uint8_t kDimOpacity = 165;
constexpr int kDimZ = -1;
// The message keeps this far inside the panel's sides and top, and above the
// buttons' row; a longer or taller text is scaled down to fit.
constexpr float kTextSideRoom = 90.0f;
constexpr float kTextTopRoom = 50.0f;
constexpr float kButtonRowTop = -310.0f;
constexpr int kPanelZ = 0;
constexpr int kContentZ = 2;
constexpr int kNavigatorZ = 3;

} // namespace

eng::RefPtr<GenericMessageBox> GenericMessageBox::create() { return eng::create<GenericMessageBox>(); }

bool GenericMessageBox::init() {
    if (!eng::Node::init()) return false;
    const eng::Director& director = eng::Director::getInstance();
    const eng::Size visible = director.getVisibleSize();
    setPosition(director.getVisibleOrigin() + eng::Vec2(visible.width / 2, visible.height / 2));

    background = eng::Sprite::create(kPanelImage);
    messageLabel = PPLabel::createWithTTF("message here", kFont, kFontSize, eng::Size(0, 0),
                                          eng::TextHAlignment::Center, eng::TextVAlignment::Top);
    okButton = makeButton(kOkImage, eng::Vec2(400, -400), [this](eng::MenuItem* item) { btnYesCallback(item); });
    cancelButton =
        makeButton(kCancelImage, eng::Vec2(200, -400), [this](eng::MenuItem* item) { btnNoCallback(item); });
    if (!background || !messageLabel || !okButton || !cancelButton) return false;
    buttonMenu = eng::Menu::createWithItems({okButton, cancelButton});
    if (!buttonMenu) return false;

    addDim(visible);
    addChild(background, kPanelZ);
    messageLabel->setPosition(0, 100);
    addChild(messageLabel, kContentZ);
    buttonMenu->setPosition(0, 0);
    addChild(buttonMenu, kContentZ);
    return addNavigator();
}

// Twice the visible size, so the dim still covers the screen while the box
// pops in and out around its centre.
void GenericMessageBox::addDim(eng::Size visible) {
    eng::RefPtr<eng::Sprite> dim = eng::Sprite::create(kDimImage);
    if (!dim) return;
    dim->setColor(eng::Color3B(0, 0, 0));
    dim->setOpacity(kDimOpacity);
    dim->setScaleX(visible.width * 2);
    dim->setScaleY(visible.height * 2);
    addChild(dim, kDimZ);
}

// The label stays centred at its place; the room it has is what lies between
// the panel's top and the buttons, and between its sides.
void GenericMessageBox::fitMessage() {
    const eng::Size panel = background->getContentSize();
    const eng::Size text = messageLabel->getContentSize();
    const float centreY = messageLabel->getPosition().y;
    const float halfRoom = std::min(panel.height / 2 - kTextTopRoom - centreY, centreY - kButtonRowTop);
    const float maxWidth = panel.width - 2 * kTextSideRoom;
    float scale = 1.0f;
    if (text.width > maxWidth) scale = std::min(scale, maxWidth / text.width);
    if (text.height > 2 * halfRoom && halfRoom > 0) scale = std::min(scale, 2 * halfRoom / text.height);
    messageLabel->setScale(scale);
}

// Modal for keys, so the screen beneath, busy while the box is open, never
// hears them.
bool GenericMessageBox::addNavigator() {
    navigator = eng::MenuNavigator::create();
    if (!navigator) return false;
    navigator->setTakesAllKeys(true);
    navigator->setBackAction([this] { dismissByKey(); });
    addChild(navigator, kNavigatorZ);
    return true;
}

eng::RefPtr<eng::MenuItemImage> GenericMessageBox::makeButton(const std::string& image, eng::Vec2 position,
                                                              eng::MenuItem::Callback onPress) {
    eng::RefPtr<eng::MenuItemImage> button = eng::MenuItemImage::create(image, image, std::move(onPress));
    if (!button) return nullptr;
    button->setPosition(position);
    button->setScale(kButtonScale);
    if (eng::Node* pressed = button->getSelectedImage()) pressed->setOpacity(kPressedOpacity);
    return button;
}

void GenericMessageBox::fullInit(const std::string& message, Function yes, Function no, bool showOk,
                                 bool showCancel) {
    setMessage(message);
    assignNoCallback(std::move(no));
    assignYesCallback(std::move(yes));
    initButtons(showOk, showCancel);
}

void GenericMessageBox::setMessage(const std::string& message) {
    messageLabel->setString(message);
    fitMessage();
}

void GenericMessageBox::initButtons(bool showOk, bool showCancel) {
    okButton->setVisible(showOk);
    cancelButton->setVisible(showCancel);
}

void GenericMessageBox::show() {
    setScale(0.0f);
    runAction(eng::EaseAction::create(eng::ScaleTo::create(kPopDuration, 1.0f), eng::Easing::BackOut));
}

void GenericMessageBox::kill() {
    isClosing = true;
    runAction(eng::Sequence::create({
        eng::EaseAction::create(eng::ScaleTo::create(kPopDuration, 0.0f), eng::Easing::BackIn),
        eng::RemoveSelf::create(),
    }));
}

void GenericMessageBox::btnYesCallback(eng::MenuItem* /*item*/) { press(yesCallback); }

void GenericMessageBox::btnNoCallback(eng::MenuItem* /*item*/) { press(noCallback); }

void GenericMessageBox::dismissByKey() {
    if (cancelButton->isVisible()) {
        btnNoCallback(cancelButton.get());
    } else {
        btnYesCallback(okButton.get());
    }
}

// The function runs while the box is still in the scene, before it closes.
// It gets a copy: it may reassign the box's functions.
void GenericMessageBox::press(const Function& function) {
    if (isClosing) return;
    eng::RefPtr<GenericMessageBox> keepAlive = eng::retainRef(this);
    if (function) {
        Function run = function;
        run();
        SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    }
    kill();
}
