#pragma once

#include <vector>

#include "engine/widgets/MenuItem.h"
#include "engine/core/Node.h"

namespace eng {

// A touch-enabled node whose children are MenuItems.
//
// A new touch begins on the menu only when an enabled, visible item lies
// under it; otherwise the menu lets it pass to whatever is below. The menu
// follows one touch at a time: a second finger is passed on too, while two
// menus can follow two fingers. The followed touch selects the item it lands
// or slides on and unselects the one it leaves; lifting it on the selected
// item unselects and then activates that item, while a lift anywhere else (a
// lift reported over another item included) and a cancel only unselect. A
// tap-only item is activated only when the touch also began on it.
class Menu : public Node {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> createWithItems(const std::vector<RefPtr<MenuItem>>& items);
    bool init() override;
    bool init(const std::vector<RefPtr<MenuItem>>& items);

    // A disabled menu takes no new touch; the item held is let go, unselected.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    bool isTrackingTouch() const { return trackedTouch_ >= 0; }
    // The id of the followed touch, or -1.
    int trackedTouchId() const { return trackedTouch_; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;

private:
    // The topmost enabled, visible item under a world point, or null.
    MenuItem* itemAt(Vec2 worldPoint);
    bool isShownWithAncestors() const;
    void select(MenuItem* item);
    void letGo();

    RefPtr<MenuItem> selectedItem_;
    // The item the followed touch landed on.
    RefPtr<MenuItem> touchBeganOn_;
    int trackedTouch_ = -1;
    bool enabled_ = true;
};

} // namespace eng
