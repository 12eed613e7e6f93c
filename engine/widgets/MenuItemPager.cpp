/*
 * Lets direction keys turn the pages of a scroll view. navigate() checks the axis, picks the
 * offset to count from, asks the view for the resting place one page on and starts a timed scroll
 * to it.
 */
#include "engine/widgets/MenuItemPager.h"

namespace eng {

RefPtr<MenuItemPager> MenuItemPager::create(const RefPtr<ScrollView>& view, Size frame) {
    return eng::create<MenuItemPager>(view, frame);
}

bool MenuItemPager::init(const RefPtr<ScrollView>& view, Size frame) {
    if (!view || !MenuItem::init()) {
        return false;
    }
    view_ = view;
    setContentSize(frame);
    return true;
}

bool MenuItemPager::isUnderWorldPoint(Vec2) {
    // Menu's hit test therefore passes over this item.
    return false;
}

bool MenuItemPager::scrollsAlong(NavDirection direction) const {
    switch (view_->getDirection()) {
    case ScrollView::Direction::Horizontal: return isHorizontal(direction);
    case ScrollView::Direction::Vertical: return !isHorizontal(direction);
    case ScrollView::Direction::Both: return true;
    }
    return false;
}

Vec2 MenuItemPager::pageStep(NavDirection direction) const {
    const Size page = view_->isPagingEnabled() ? view_->getPageSize() : view_->getViewSize();
    const Vec2 unit = unitVector(direction);
    return Vec2(-unit.x * page.width, -unit.y * page.height);
}

bool MenuItemPager::navigate(NavDirection direction) {
    if (!scrollsAlong(direction)) {
        return false;
    }
    // A finger holding the row has it; the key is used up either way.
    if (view_->isDragging()) {
        return true;
    }
    // Mid-scroll the current offset lies between pages. With pages 300 wide, a second Right at
    // -120 counts from the target -300 and asks for -600, not -420.
    const Vec2 from = hasTarget_ && view_->isMoving() ? target_ : view_->getContentOffset();
    const Vec2 to = view_->restingOffsetFor(from + pageStep(direction));
    // At an end nothing moves, but the key still counts as used, so focus stays.
    if (to == from) {
        return true;
    }
    target_ = to;
    hasTarget_ = true;
    view_->setContentOffsetInDuration(to, ScrollView::kRelocateDuration);
    return true;
}

} // namespace eng
