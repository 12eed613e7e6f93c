#include "ui/HoldButton.h"

eng::RefPtr<HoldButton> HoldButton::create(const std::string& normalFile, const std::string& pressedFile) {
    return eng::create<HoldButton>(normalFile, pressedFile);
}

bool HoldButton::init(const std::string& normalFile, const std::string& pressedFile) {
    return eng::MenuItemImage::init(normalFile, pressedFile, pressedFile);
}

void HoldButton::selected() {
    eng::MenuItemImage::selected();
    if (!isEnabled() || !onDownCallback) return;
    // The callback may drop the last other reference to this item or replace itself.
    eng::RefPtr<HoldButton> keepAlive = eng::retainRef(this);
    Callback down = onDownCallback;
    down(this);
}

void HoldButton::unselected() {
    eng::MenuItemImage::unselected();
    runCallback();
}
