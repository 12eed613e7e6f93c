#pragma once

#include <functional>
#include <vector>

#include "engine/input/FocusMarker.h"
#include "engine/input/KeyListener.h"
#include "engine/widgets/MenuItem.h"
#include "engine/input/NavDirection.h"

namespace eng {

// Plays a screen's menus from the keyboard or a controller, beside touch:
// the arrows or the d-pad move a visible focus between the items, Enter or A
// presses the focused item, Escape or B runs the screen's way back. Add one
// to the node that holds the screen's menus, above them.
//
// It serves the items of every Menu under its parent, except in subtrees
// that hold a navigator of their own (a message box on top keeps its keys).
// An item can take the focus while it is enabled, shown with all its
// ancestors, in an enabled menu and at least partly on screen.
//
// - The first direction or Enter press shows the focus on the default item
//   without moving or pressing anything.
// - A direction first goes to the focused item (a paged row may use it),
//   then moves the focus to the nearest item that way, in world space.
// - Enter selects the focused item on the press, and unselects and activates
//   it on the release, as a finger does; moving the focus in between lets it
//   go without activating, like a finger sliding off.
// - A focused item that is disabled, hidden or removed hands the focus to the
//   nearest item that can take it, if any.
class MenuNavigator : public KeyListener {
public:
    using Action = std::function<void()>;
    using ItemChooser = std::function<MenuItem*()>;
    using Condition = std::function<bool()>;

    static RefPtr<MenuNavigator> create();
    bool init() override;

    // Escape and B; without an action those keys pass on untaken.
    void setBackAction(Action back) { back_ = std::move(back); }
    // Where the focus first shows; when it cannot take the focus, the first
    // item in reading order does.
    void setDefaultItem(ItemChooser chooser) { defaultItem_ = std::move(chooser); }
    // While this holds (the screen waits on a message box) presses pass on
    // untaken, so the screen's items stay still.
    void setBusyCheck(Condition busy) { busy_ = std::move(busy); }
    // A modal navigator takes every press, used or not, so nothing beneath
    // hears keys while it is there.
    void setTakesAllKeys(bool all) { takesAllKeys_ = all; }

    MenuItem* getFocusedItem() const { return focus_.get(); }
    // Shows the focus on `item`; false (and nothing changes) if it cannot take it.
    bool focus(MenuItem* item);
    void clearFocus();
    bool canFocus(MenuItem* item) const;
    // The items that can take the focus now, menus in drawing order.
    std::vector<MenuItem*> focusableItems();
    const FocusMarker* getMarker() const { return marker_.get(); }

    bool onKeyPressed(KeyCode key) override;
    void onKeyReleased(KeyCode key) override;
    void onEnter() override;
    void onExit() override;
    // Follows the focused item as it moves, and drops the focus it cannot keep.
    void update(float dt) override;

private:
    bool takeCommand(KeyCode key);
    bool isBusy() const;
    void move(NavDirection direction);
    void press(KeyCode key);
    void showDefaultFocus();
    MenuItem* chooseDefault();
    void setFocus(MenuItem* item);
    void letGoOfPressed();
    void handOnLostFocus();
    void placeMarker();
    void collectItems(Node& node, std::vector<MenuItem*>& items) const;
    bool holdsOtherNavigator(Node& node) const;

    RefPtr<MenuItem> focus_;
    RefPtr<MenuItem> pressed_;
    KeyCode pressKey_ = KeyCode::Enter;
    RefPtr<FocusMarker> marker_;
    Vec2 lastFocusCentre_;
    Action back_;
    ItemChooser defaultItem_;
    Condition busy_;
    bool takesAllKeys_ = false;
};

} // namespace eng
