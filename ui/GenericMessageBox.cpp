#include "ui/GenericMessageBox.h"

#include "engine/Director.h"
#include "engine/EaseAction.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "sound/SoundManager.h"

namespace {

constexpr const char* kPanelImage = "pop-bg.png";
constexpr const char* kOkImage = "btn-ok.png";
constexpr const char* kCancelImage = "btn-cancel.png";
constexpr const char* kFont = "Cadenza.ttf";
constexpr float kFontSize = 72.0f;
constexpr float kButtonScale = 0.5f;
constexpr std::uint8_t kPressedOpacity = 175;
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

    addChild(background, kPanelZ);
    messageLabel->setPosition(0, 100);
    addChild(messageLabel, kContentZ);
    buttonMenu->setPosition(0, 0);
    addChild(buttonMenu, kContentZ);
    return addNavigator();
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

void GenericMessageBox::setMessage(const std::string& message) { messageLabel->setString(message); }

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
