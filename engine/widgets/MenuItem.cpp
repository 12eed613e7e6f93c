#include "engine/widgets/MenuItem.h"

namespace eng {

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    return eng::create<MenuItem>(std::move(callback));
}

bool MenuItem::init() {
    return init(Callback());
}

bool MenuItem::init(Callback callback) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::focused() {
    focused_ = true;
}

void MenuItem::unfocused() {
    focused_ = false;
}

void MenuItem::activate() {
    runCallback();
}

void MenuItem::runCallback() {
    if (!enabled_ || !callback_) {
        return;
    }
    // The callback may drop the last outside reference to this item or
    // overwrite callback_; hold both for the duration of the call.
    RefPtr<MenuItem> keepAlive = retainRef(this);
    Callback callback = callback_;
    callback(this);
}

bool MenuItem::isUnderWorldPoint(Vec2 worldPoint) {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace eng
