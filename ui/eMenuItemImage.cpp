/*
 * Splits a press into two callbacks: gaining the highlight runs onDownCallback, and losing it runs
 * the item's own callback.
 */
#include "ui/eMenuItemImage.h"

eng::RefPtr<eMenuItemImage> eMenuItemImage::create(const std::string& normalFile, const std::string& pressedFile) {
    return eng::create<eMenuItemImage>(normalFile, pressedFile);
}

bool eMenuItemImage::init(const std::string& normalFile, const std::string& pressedFile) {
    return eng::MenuItemImage::init(normalFile, pressedFile, pressedFile);
}

void eMenuItemImage::selected() {
    eng::MenuItemImage::selected();
    if (!isEnabled() || !onDownCallback) return;
    // The callback may drop the last other reference to this item or replace itself.
    eng::RefPtr<eMenuItemImage> keepAlive = eng::retainRef(this);
    // Run a copy, since assigning onDownCallback during the call would otherwise destroy the
    // function while it executes.
    Callback down = onDownCallback;
    down(this);
}

void eMenuItemImage::unselected() {
    eng::MenuItemImage::unselected();
    runCallback();
}
