/*
 * Drives menus from key presses by keeping one focused item and a marker framed round it. A press
 * first passes the busy check, then a focus that has become unusable is handed on, and only then
 * does the key act. Focus changes go through setFocus, which also drops a press in progress;
 * leaving the scene is the exception, where onExit clears the state itself. Candidates are
 * gathered afresh from the parent's subtree for each search, so no list of items has to be kept up
 * to date. Between presses, update() repeats the hand-over and moves the marker.
 */
#include "engine/input/MenuNavigator.h"

#include "engine/core/Director.h"
#include "engine/input/FocusSearch.h"
#include "engine/widgets/Menu.h"

namespace eng {

namespace {

// Carries the item's local box into world space, so that items under different parents can be
// compared.
Rect worldRectOf(MenuItem& item) {
    return item.getNodeToWorldTransform().applyToRect(Rect(Vec2(), item.getContentSize()));
}

// Keeps the order of `items`: callers use the index FocusSearch returns on these rects to pick
// from that list.
std::vector<Rect> worldRectsOf(const std::vector<MenuItem*>& items) {
    std::vector<Rect> rects;
    rects.reserve(items.size());
    for (MenuItem* item : items) {
        rects.push_back(worldRectOf(*item));
    }
    return rects;
}

// Without a known screen (no design size yet) everything counts as on it.
bool isOnScreen(const Rect& world) {
    const Director* director = Director::instanceIfExists();
    if (director == nullptr) {
        return true;
    }
    const Size visible = director->getVisibleSize();
    if (visible.width <= 0.0f || visible.height <= 0.0f) {
        return true;
    }
    return Rect(director->getVisibleOrigin(), visible).intersectsRect(world);
}

bool isShownWithAncestors(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace

RefPtr<MenuNavigator> MenuNavigator::create() {
    return eng::create<MenuNavigator>();
}

bool MenuNavigator::init() {
    if (!KeyListener::init()) {
        return false;
    }
    marker_ = FocusMarker::create();
    if (!marker_) {
        return false;
    }
    marker_->setVisible(false);
    addChild(marker_);
    return true;
}

// Accepts null, which collectItems relies on when a menu's child is not a MenuItem.
bool MenuNavigator::canFocus(MenuItem* item) const {
    if (item == nullptr || !item->isRunning() || !item->isEnabled()) {
        return false;
    }
    const auto* menu = dynamic_cast<const Menu*>(item->getParent());
    if (menu == nullptr || !menu->isEnabled()) {
        return false;
    }
    return isShownWithAncestors(*item) && isOnScreen(worldRectOf(*item));
}

// A message box carries its own navigator: its buttons are its own.
bool MenuNavigator::holdsOtherNavigator(Node& node) const {
    // Looks at direct children only; collectItems asks again at each level on its way down. This
    // navigator is skipped so that it does not shut itself out.
    for (const RefPtr<Node>& child : node.getChildren()) {
        if (child.get() != this && dynamic_cast<MenuNavigator*>(child.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

void MenuNavigator::collectItems(Node& node, std::vector<MenuItem*>& items) const {
    if (!node.isVisible()) {
        return;
    }
    if (dynamic_cast<Menu*>(&node) != nullptr) {
        for (const RefPtr<Node>& child : node.getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child.get());
            if (canFocus(item)) {
                items.push_back(item);
            }
        }
        // Only a menu's direct children count as its items, matching the parent check in canFocus,
        // so nothing deeper is searched.
        return;
    }
    for (const RefPtr<Node>& child : node.getChildren()) {
        if (!holdsOtherNavigator(*child)) {
            collectItems(*child, items);
        }
    }
}

std::vector<MenuItem*> MenuNavigator::focusableItems() {
    std::vector<MenuItem*> items;
    if (Node* scope = getParent()) {
        collectItems(*scope, items);
    }
    return items;
}

bool MenuNavigator::focus(MenuItem* item) {
    if (!canFocus(item)) {
        return false;
    }
    setFocus(item);
    return true;
}

void MenuNavigator::clearFocus() {
    setFocus(nullptr);
}

// Null clears the focus. Setting the same item again returns early, so a press held on it
// survives. Otherwise the press is let go first, and focus_ already names the new item when the
// old one hears unfocused().
void MenuNavigator::setFocus(MenuItem* item) {
    if (item == focus_.get()) {
        return;
    }
    letGoOfPressed();
    const RefPtr<MenuItem> previous = std::move(focus_);
    focus_ = retainRef(item);
    if (previous) {
        previous->unfocused();
    }
    if (focus_) {
        focus_->focused();
    }
    placeMarker();
}

// Like a finger sliding off: unselected, never activated.
void MenuNavigator::letGoOfPressed() {
    if (const RefPtr<MenuItem> item = std::move(pressed_)) {
        item->unselected();
    }
}

bool MenuNavigator::isBusy() const {
    return busy_ && busy_();
}

bool MenuNavigator::onKeyPressed(KeyCode key) {
    if (isBusy()) {
        return false;
    }
    // The back action or an item's callback may drop the last outside reference to this navigator
    // while it is still running.
    const RefPtr<MenuNavigator> keepAlive = retainRef(this);
    handOnLostFocus();
    // The command runs first in either case; takesAllKeys_ only changes the answer for keys it did
    // not use. The busy check above comes before both, so a busy navigator declines even with
    // takesAllKeys_ set.
    return takeCommand(key) || takesAllKeys_;
}

bool MenuNavigator::takeCommand(KeyCode key) {
    switch (key) {
    case KeyCode::ArrowLeft:
    case KeyCode::DPadLeft: move(NavDirection::Left); return true;
    case KeyCode::ArrowRight:
    case KeyCode::DPadRight: move(NavDirection::Right); return true;
    case KeyCode::ArrowUp:
    case KeyCode::DPadUp: move(NavDirection::Up); return true;
    case KeyCode::ArrowDown:
    case KeyCode::DPadDown: move(NavDirection::Down); return true;
    case KeyCode::Enter:
    case KeyCode::ButtonA: press(key); return true;
    case KeyCode::Escape:
    case KeyCode::ButtonB: {
        if (!back_) {
            return false;
        }
        // With Enter held and Escape pressed, this empties pressed_, so the later release of Enter
        // activates nothing.
        letGoOfPressed();
        const Action back = back_; // it may replace itself
        back();
        return true;
    }
    default: return false;
    }
}

void MenuNavigator::move(NavDirection direction) {
    if (!focus_) {
        showDefaultFocus();
        return;
    }
    // Held locally because navigate() runs the item's own code, which may change the focus.
    const RefPtr<MenuItem> current = focus_;
    if (current->navigate(direction)) {
        return;
    }
    std::vector<MenuItem*> items = focusableItems();
    // Left in the list, the current item could be found as its own neighbour.
    std::erase(items, current.get());
    const int next = FocusSearch::nearestInDirection(worldRectOf(*current), direction, worldRectsOf(items));
    // A negative index means nothing lies that way, and the focus stays put.
    if (next >= 0) {
        setFocus(items[static_cast<std::size_t>(next)]);
    }
}

// One press at a time: a second Enter-like key while one is held does nothing.
void MenuNavigator::press(KeyCode key) {
    if (!focus_) {
        showDefaultFocus();
        return;
    }
    if (pressed_) {
        return;
    }
    pressed_ = focus_;
    pressKey_ = key;
    // A second reference, so the item outlives selected() even if that call leads to pressed_
    // being cleared.
    const RefPtr<MenuItem> item = pressed_;
    item->selected();
}

void MenuNavigator::onKeyReleased(KeyCode key) {
    // Only the key that began the press ends it: with Enter held, pressing and releasing ButtonA
    // does nothing, and the release of Enter still activates. The busy check is not asked here, so
    // a press begun earlier can finish.
    if (!pressed_ || key != pressKey_) {
        return;
    }
    const RefPtr<MenuNavigator> keepAlive = retainRef(this);
    const RefPtr<MenuItem> item = std::move(pressed_);
    item->unselected();
    // Asked again at release, because the item may have been disabled, hidden or moved off screen
    // while the key was down.
    if (canFocus(item.get())) {
        item->activate();
    }
}

void MenuNavigator::showDefaultFocus() {
    // When nothing can take the focus this passes null, which changes nothing, as callers come
    // here only without a focus.
    setFocus(chooseDefault());
}

MenuItem* MenuNavigator::chooseDefault() {
    if (defaultItem_) {
        MenuItem* chosen = defaultItem_();
        if (canFocus(chosen)) {
            return chosen;
        }
    }
    const std::vector<MenuItem*> items = focusableItems();
    const int first = FocusSearch::firstInReadingOrder(worldRectsOf(items));
    return first >= 0 ? items[static_cast<std::size_t>(first)] : nullptr;
}

// The focus goes to whatever now stands nearest to where it was, so that a
// button swapped for another in the same place keeps it.
void MenuNavigator::handOnLostFocus() {
    // Having no focus is left alone, so update() never brings one up before a key asks for it.
    if (!focus_ || canFocus(focus_.get())) {
        return;
    }
    const std::vector<MenuItem*> items = focusableItems();
    // Measured from the centre stored by the last placeMarker(), since a removed item no longer
    // has a meaningful place on screen.
    const int nearest = FocusSearch::nearestTo(lastFocusCentre_, worldRectsOf(items));
    setFocus(nearest >= 0 ? items[static_cast<std::size_t>(nearest)] : nullptr);
}

void MenuNavigator::placeMarker() {
    if (!focus_) {
        marker_->setVisible(false);
        return;
    }
    const Rect world = worldRectOf(*focus_);
    lastFocusCentre_ = FocusSearch::centreOf(world);
    // The marker is this node's child, so the world rect is converted into this node's space.
    marker_->frame(getWorldToNodeTransform().applyToRect(world));
    marker_->setVisible(true);
}

void MenuNavigator::update(float) {
    const RefPtr<MenuNavigator> keepAlive = retainRef(this);
    // Must come before placeMarker(), which would otherwise overwrite lastFocusCentre_ with the
    // position of an item that has just become unusable.
    handOnLostFocus();
    // Called even when the focus is unchanged, because the item itself may have moved since the
    // last frame.
    placeMarker();
}

void MenuNavigator::onEnter() {
    KeyListener::onEnter();
    scheduleUpdate();
}

// Leaving the scene: a held press is forgotten without running callbacks,
// as a menu forgets its touch; the focus look is taken off.
void MenuNavigator::onExit() {
    pressed_.reset();
    // The focus is empty from here on, so after entering again the first direction or Enter press
    // shows the default item.
    if (const RefPtr<MenuItem> item = std::move(focus_)) {
        item->unfocused();
    }
    marker_->setVisible(false);
    KeyListener::onExit();
}

} // namespace eng
