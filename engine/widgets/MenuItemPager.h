#pragma once

#include "engine/widgets/MenuItem.h"
#include "engine/widgets/ScrollView.h"

namespace eng {

// A focus stop for a paged ScrollView, such as a row the player drags: put it
// in a menu over the part of the view that shows the current page.
//
// It takes no touches (the view keeps its drags). A direction key along the
// view's scrolled axis turns one page: the content moves to the next resting
// place over ScrollView::kRelocateDuration, as a drag settles, and stays put
// at either end. Keys across the axis move the focus on as usual.
class MenuItemPager : public MenuItem {
public:
    static RefPtr<MenuItemPager> create(const RefPtr<ScrollView>& view, Size frame);
    using MenuItem::init; // the overloads below add to it, not hide it
    bool init(const RefPtr<ScrollView>& view, Size frame);

    ScrollView* getScrollView() const { return view_.get(); }

    bool navigate(NavDirection direction) override;
    bool isUnderWorldPoint(Vec2 worldPoint) override;

private:
    bool scrollsAlong(NavDirection direction) const;
    // One page in content offset: pressing Right shows what lies to the right,
    // so the content moves left.
    Vec2 pageStep(NavDirection direction) const;

    RefPtr<ScrollView> view_;
    // Where the last key sent the content; quick presses count from there.
    Vec2 target_;
    bool hasTarget_ = false;
};

} // namespace eng
