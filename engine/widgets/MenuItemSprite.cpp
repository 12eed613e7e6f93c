/*
 * Shows one of up to three child nodes to match the item's state. State changes update the base
 * class flags first, then showCurrentImage() picks the visible node from those flags alone, so it
 * can run at any time. The normal image is the fallback for the other two.
 */
#include "engine/widgets/MenuItemSprite.h"

namespace eng {

RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                              const RefPtr<Node>& disabled, Callback callback) {
    return eng::create<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                          const RefPtr<Node>& disabled, Callback callback) {
    if (!normal || !MenuItem::init(std::move(callback))) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image) {
    // Also covers a null image for an empty slot, as when init gets no selected or disabled image.
    if (slot == image) {
        return;
    }
    if (slot) {
        slot->removeFromParent();
    }
    slot = image;
    if (slot) {
        // The corner anchor at the origin lines the image up with the content rectangle, which
        // starts at (0, 0) and is what touches are tested against.
        slot->setAnchorPoint(Vec2(0, 0));
        slot->setPosition(Vec2(0, 0));
        addChild(slot);
    }
    // Hides the new child unless its slot is the one now due to show.
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(const RefPtr<Node>& image) {
    if (!image) {
        return; // the normal image is required
    }
    replaceImage(normal_, image);
    // Only the normal image sets the size, so the touch area stays the same when another image
    // shows.
    setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(const RefPtr<Node>& image) {
    replaceImage(selected_, image);
}

void MenuItemSprite::setDisabledImage(const RefPtr<Node>& image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::focused() {
    MenuItem::focused();
    showCurrentImage();
}

void MenuItemSprite::unfocused() {
    MenuItem::unfocused();
    showCurrentImage();
}

void MenuItemSprite::showCurrentImage() {
    Node* shown = normal_.get();
    // A disabled item without a disabled image shows the normal one, even while selected or
    // focused, because the next branch requires it to be enabled.
    if (!isEnabled() && disabled_) {
        shown = disabled_.get();
    } else if (isEnabled() && (isSelected() || isFocused()) && selected_) {
        shown = selected_.get();
    }
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace eng
