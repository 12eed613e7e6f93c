/*
 * Keeps a text label in step with its menu item's size, colour and scale. State changes go to the
 * base class first, then a show method works out the look again from the stored flags. After a
 * successful init the label is never null, and the other methods rely on that.
 */
#include "engine/widgets/MenuItemLabel.h"

namespace eng {

RefPtr<MenuItemLabel> MenuItemLabel::create(const RefPtr<Label>& label, Callback callback) {
    return eng::create<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(const RefPtr<Label>& label, Callback callback) {
    if (!label || !MenuItem::init(std::move(callback))) {
        return false;
    }
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(const RefPtr<Label>& label) {
    // Taking the same label again while disabled would record the disabled colour as the enabled
    // one.
    if (!label || label == label_) {
        return;
    }
    if (label_) {
        label_->removeFromParent();
    }
    label_ = label;
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Must be read before showEnabledState(), which may paint over it.
    enabledColor_ = label_->getColor();
    addChild(label_);
    fitToLabel();
    showEnabledState();
}

void MenuItemLabel::setString(const std::string& text) {
    label_->setString(text);
    fitToLabel();
}

const std::string& MenuItemLabel::getString() const {
    return label_->getString();
}

void MenuItemLabel::fitToLabel() {
    const Size& size = label_->getContentSize();
    if (!(getContentSize() == size)) {
        setContentSize(size);
    }
    // Set even when the size is unchanged, since the label may be a new one.
    label_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

void MenuItemLabel::setDisabledColor(Color3B color) {
    disabledColor_ = color;
    showEnabledState();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // A repeated disable must stop here: the label already wears the disabled colour, and saving
    // it would lose the real one.
    if (enabled == isEnabled()) {
        return;
    }
    if (!enabled) {
        // Remember the colour the game gave the text, to give it back later.
        enabledColor_ = label_->getColor();
    }
    MenuItem::setEnabled(enabled);
    showEnabledState();
}

void MenuItemLabel::showEnabledState() {
    label_->setColor(isEnabled() ? enabledColor_ : disabledColor_);
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    showPressedState();
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    showPressedState();
}

void MenuItemLabel::focused() {
    MenuItem::focused();
    showPressedState();
}

void MenuItemLabel::unfocused() {
    MenuItem::unfocused();
    showPressedState();
}

void MenuItemLabel::showPressedState() {
    // Either state is enough, so an item released while still focused stays at 1.1.
    label_->setScale(isSelected() || isFocused() ? kSelectedZoom : 1.0f);
}

bool MenuItemLabel::isUnderWorldPoint(Vec2 worldPoint) {
    // The text may have changed through the label itself since the last touch.
    fitToLabel();
    return MenuItem::isUnderWorldPoint(worldPoint);
}

} // namespace eng
