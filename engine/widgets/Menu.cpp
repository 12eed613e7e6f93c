#include "engine/widgets/Menu.h"

#include "engine/input/Touch.h"

namespace eng {

RefPtr<Menu> Menu::create() {
    return eng::create<Menu>();
}

RefPtr<Menu> Menu::createWithItems(const std::vector<RefPtr<MenuItem>>& items) {
    return eng::create<Menu>(items);
}

bool Menu::init() {
    setTouchEnabled(true);
    return true;
}

bool Menu::init(const std::vector<RefPtr<MenuItem>>& items) {
    init();
    for (const RefPtr<MenuItem>& item : items) {
        if (item) {
            addChild(item);
        }
    }
    return true;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        letGo();
    }
}

bool Menu::isShownWithAncestors() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) {
    const std::vector<RefPtr<Node>>& children = getChildren();
    // Last drawn is topmost: it gets the touch first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->isUnderWorldPoint(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == selectedItem_.get()) {
        return;
    }
    // Hold the old item while its unselected() runs: it may remove itself.
    RefPtr<MenuItem> previous = std::move(selectedItem_);
    selectedItem_ = retainRef(item);
    if (previous) {
        previous->unselected();
    }
    if (item) {
        item->selected();
    }
}

void Menu::letGo() {
    RefPtr<MenuItem> previous = std::move(selectedItem_);
    touchBeganOn_.reset();
    trackedTouch_ = -1;
    if (previous) {
        previous->unselected();
    }
}

bool Menu::onTouchBegan(const Touch& touch) {
    if (!enabled_ || isTrackingTouch() || !isShownWithAncestors()) {
        return false;
    }
    MenuItem* item = itemAt(touch.location);
    if (item == nullptr) {
        return false;
    }
    trackedTouch_ = touch.id;
    touchBeganOn_ = retainRef(item);
    select(item);
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    if (touch.id != trackedTouch_) {
        return;
    }
    RefPtr<Menu> keepAlive = retainRef(this);
    select(itemAt(touch.location));
}

void Menu::onTouchEnded(const Touch& touch) {
    if (touch.id != trackedTouch_) {
        return;
    }
    RefPtr<Menu> keepAlive = retainRef(this);
    // Only the item the touch holds can be activated. The lift may be
    // reported somewhere the last move was not: over another item it only
    // lets the held one go, and never presses the one under it.
    RefPtr<MenuItem> item = selectedItem_;
    const bool liftedOnHeld = item && itemAt(touch.location) == item.get();
    const bool beganOnHeld = item == touchBeganOn_;
    letGo();
    if (liftedOnHeld && (beganOnHeld || !item->isTapOnly())) {
        item->activate();
    }
}

void Menu::onTouchCancelled(const Touch& touch) {
    if (touch.id != trackedTouch_) {
        return;
    }
    RefPtr<Menu> keepAlive = retainRef(this);
    letGo();
}

void Menu::onExit() {
    // Leaving the scene: forget the touch without running item callbacks on
    // a scene that is being torn down.
    selectedItem_.reset();
    touchBeganOn_.reset();
    trackedTouch_ = -1;
    Node::onExit();
}

} // namespace eng
