/*
 * Drives a container node's position from one finger, a glide and a timed move, each writing
 * through moveContainerTo. A touch that begins inside the view clears motion_, its moves shift the
 * container, and its end hands the last step to the glide. update() then advances whichever motion
 * motion_ names: a glide ends in relocateContainer, which settles at once or starts a timed move
 * that settles when its time is up. init must have set a container before offsets are read.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace eng {

namespace {

// Offsets this close count as equal, so float noise never starts a move.
constexpr float kOffsetEpsilon = 1e-3f;

// Callers check that page is above 0 before it divides. With a page of 200, -500 gives -2.5,
// rounds to -3 and returns -600.
float pageAligned(float offset, float page) {
    return std::round(offset / page) * page; // std::round: halves away from zero
}

} // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize, const RefPtr<Node>& container) {
    return eng::create<ScrollView>(viewSize, container);
}

bool ScrollView::init() {
    return init(Size(), nullptr);
}

bool ScrollView::init(Size viewSize, const RefPtr<Node>& container) {
    viewSize_ = viewSize;
    setContainer(container);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
}

void ScrollView::setContainer(const RefPtr<Node>& container) {
    if (container_) {
        container_->removeFromParent();
    }
    container_ = container ? container : Node::create();
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setPosition(Vec2(0, 0));
    addChild(container_);
    // Calls the base directly: the override would write the size back to the container it was just
    // read from.
    Node::setContentSize(container_->getContentSize());
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (container_) {
        container_->setContentSize(size);
    }
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

Vec2 ScrollView::minContainerOffset() const {
    const Size& content = container_->getContentSize();
    const float width = content.width * container_->getScaleX();
    const float height = content.height * container_->getScaleY();
    // The min keeps the lower bound from rising above 0, as std::clamp needs. A view 800 wide over
    // content 2000 wide gives -1200; over content 500 wide it gives 0, so that axis rests only at
    // 0.
    return Vec2(std::min(0.0f, viewSize_.width - width), std::min(0.0f, viewSize_.height - height));
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, 0);
}

int ScrollView::getCurrentPage() const {
    const bool useX = direction_ != Direction::Vertical;
    const float page = useX ? pageSize_.width : pageSize_.height;
    if (page <= 0.0f) {
        return 0;
    }
    const float offset = useX ? getContentOffset().x : getContentOffset().y;
    // Negated because offsets fall as pages rise: -400 with a page of 200 is page 2. The result is
    // not clamped, so content dragged past its start can give a negative page.
    return static_cast<int>(std::round(-offset / page));
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetDuration);
        return;
    }
    motion_ = Motion::None;
    moveContainerTo(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // A zero duration would be divided by in advanceTimedMove.
    if (seconds <= 0.0f) {
        setContentOffset(offset, false);
        return;
    }
    motion_ = Motion::TimedMove;
    moveFrom_ = getContentOffset();
    moveTo_ = offset;
    moveElapsed_ = 0.0f;
    moveDuration_ = seconds;
}

void ScrollView::moveContainerTo(Vec2 offset) {
    container_->setPosition(offset);
}

Vec2 ScrollView::alongScrolledAxes(Vec2 v) const {
    return Vec2(scrollsX() ? v.x : 0.0f, scrollsY() ? v.y : 0.0f);
}

bool ScrollView::isPastAnEnd(Vec2 offset) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    const bool pastX = scrollsX() && (offset.x < lo.x - kOffsetEpsilon || offset.x > hi.x + kOffsetEpsilon);
    const bool pastY = scrollsY() && (offset.y < lo.y - kOffsetEpsilon || offset.y > hi.y + kOffsetEpsilon);
    return pastX || pastY;
}

Vec2 ScrollView::restingOffsetFor(Vec2 offset) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    Vec2 rest = offset;
    if (scrollsX()) {
        if (paging_ && pageSize_.width > 0.0f) {
            rest.x = pageAligned(rest.x, pageSize_.width);
        }
        // Clamping comes after rounding because the far end need not be a whole page: with pages
        // of 300 and a lower bound of -400, -460 rounds to -600 and comes back to -400.
        rest.x = std::clamp(rest.x, lo.x, hi.x);
    }
    if (scrollsY()) {
        if (paging_ && pageSize_.height > 0.0f) {
            rest.y = pageAligned(rest.y, pageSize_.height);
        }
        rest.y = std::clamp(rest.y, lo.y, hi.y);
    }
    return rest;
}

bool ScrollView::isShownWithAncestors() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (isDragging() || !isTouchEnabled() || !isShownWithAncestors()) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(touch.location);
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) {
        return false;
    }
    // A finger on moving content catches it where it is.
    motion_ = Motion::None;
    trackedTouch_ = touch.id;
    lastTouchPoint_ = local;
    lastStep_ = Vec2();
    touchMoved_ = false;
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    if (touch.id != trackedTouch_ || !isTouchEnabled()) {
        return;
    }
    const Vec2 local = convertToNodeSpace(touch.location);
    const Vec2 step = alongScrolledAxes(local - lastTouchPoint_);
    lastTouchPoint_ = local;
    // A still report keeps lastStep_, so a touch that ends at its last seen point still glides
    // with the step before it.
    if (step == Vec2()) {
        return;
    }
    touchMoved_ = true;
    lastStep_ = step;
    moveContainerTo(getContentOffset() + step);
}

void ScrollView::onTouchEnded(const Touch& touch) {
    if (touch.id == trackedTouch_) {
        onTouchMoved(touch);
        release();
    }
}

void ScrollView::onTouchCancelled(const Touch& touch) {
    if (touch.id == trackedTouch_) {
        release();
    }
}

void ScrollView::release() {
    trackedTouch_ = -1;
    if (!touchMoved_) {
        return;
    }
    motion_ = Motion::Glide;
    glideStep_ = lastStep_;
}

void ScrollView::onExit() {
    // A touch left tracked here would make onTouchBegan refuse every later finger.
    trackedTouch_ = -1;
    Node::onExit();
}

void ScrollView::update(float dt) {
    if (motion_ == Motion::Glide) {
        glideOneFrame();
    } else if (motion_ == Motion::TimedMove) {
        advanceTimedMove(dt);
    }
}

void ScrollView::glideOneFrame() {
    // The step shrinks per frame, whatever dt is: 20 units become 16.5, then about 13.6.
    glideStep_ *= kGlideFactor;
    const Vec2 offset = getContentOffset() + glideStep_;
    moveContainerTo(offset);
    if ((std::fabs(glideStep_.x) <= 1.0f && std::fabs(glideStep_.y) <= 1.0f) || isPastAnEnd(offset)) {
        relocateContainer();
    }
}

void ScrollView::relocateContainer() {
    const Vec2 offset = getContentOffset();
    const Vec2 rest = restingOffsetFor(offset);
    if ((rest - offset).length() <= kOffsetEpsilon) {
        moveContainerTo(rest);
        settle();
        return;
    }
    setContentOffsetInDuration(rest, kRelocateDuration);
}

void ScrollView::advanceTimedMove(float dt) {
    moveElapsed_ += dt;
    const float t = std::min(1.0f, moveElapsed_ / moveDuration_);
    // The last step takes moveTo_ itself, so no rounding error remains in the resting offset.
    moveContainerTo(t >= 1.0f ? moveTo_ : moveFrom_ + (moveTo_ - moveFrom_) * t);
    if (t >= 1.0f) {
        settle();
    }
}

void ScrollView::settle() {
    motion_ = Motion::None;
    if (onSettled_) {
        // motion_ is already cleared, so the callback may start a new move. The reference keeps
        // the view alive if the callback drops the last other one, and the copy lets it replace
        // onSettled_ while running.
        RefPtr<ScrollView> keepAlive = retainRef(this);
        SettledCallback callback = onSettled_;
        callback(this);
    }
}

} // namespace eng
