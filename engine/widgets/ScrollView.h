#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace eng {

// A window of `viewSize` onto a larger container node that a finger drags.
//
// The content offset is the container's position in the view (0 at the
// start; negative as the content moves left or down). Dragging moves the
// container freely, past its ends too. On release after a drag the container
// glides on with the last drag step, the step shrinking to kGlideFactor of
// itself each frame, until the step is at most 1 unit on both axes or the
// content has run past one of its ends. It is then relocated: with paging
// on, each scrolled axis's offset goes to the nearest whole page (halves away
// from zero); the result is clamped to the allowed offsets and reached in
// kRelocateDuration. A touch that does not move relocates nothing.
//
// setContentSize() sets the scrollable content's size (the container's), not
// the view's. The view does not clip what it draws.
class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr float kGlideFactor = 0.825f;
    static constexpr float kRelocateDuration = 0.095f;
    // setContentOffset(offset, true) moves over this long.
    static constexpr float kAnimatedOffsetDuration = 0.15f;

    using SettledCallback = std::function<void(ScrollView*)>;

    static RefPtr<ScrollView> create(Size viewSize, const RefPtr<Node>& container = nullptr);
    bool init() override;
    bool init(Size viewSize, const RefPtr<Node>& container);

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    // The node that scrolls; a new one replaces the old (an empty node when null).
    void setContainer(const RefPtr<Node>& container);
    Node* getContainer() const { return container_.get(); }
    void setContentSize(const Size& size) override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // Paging rounds the resting offset to whole pages on each scrolled axis
    // whose page size is above 0.
    void setPagingEnabled(bool enabled) { paging_ = enabled; }
    bool isPagingEnabled() const { return paging_; }
    void setPageSize(Size size) { pageSize_ = size; }
    Size getPageSize() const { return pageSize_; }
    // The page nearest to the offset along the scrolled axis (x unless the
    // view scrolls vertically only), counted from 0 as the content moves.
    int getCurrentPage() const;

    // Stops any glide or move; `animated` moves there over kAnimatedOffsetDuration.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    // The allowed offsets: the content's far end at the view's edge, and 0.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Where the content comes to rest from `offset`: paged, then clamped.
    Vec2 restingOffsetFor(Vec2 offset) const;
    // Moves the content to its resting place from where it is now, over
    // kRelocateDuration (or settles at once when it is there already).
    void relocateContainer();

    bool isDragging() const { return trackedTouch_ >= 0; }
    // Gliding or moving to a place, not held by a finger.
    bool isMoving() const { return motion_ != Motion::None; }
    // Runs when the content comes to rest after a glide or a timed move.
    void setOnSettled(SettledCallback callback) { onSettled_ = std::move(callback); }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;
    // One frame of glide or timed move.
    void update(float dt) override;

private:
    enum class Motion { None, Glide, TimedMove };

    bool scrollsX() const { return direction_ != Direction::Vertical; }
    bool scrollsY() const { return direction_ != Direction::Horizontal; }
    Vec2 alongScrolledAxes(Vec2 v) const;
    bool isPastAnEnd(Vec2 offset) const;
    bool isShownWithAncestors() const;
    void moveContainerTo(Vec2 offset);
    void release();
    void glideOneFrame();
    void advanceTimedMove(float dt);
    void settle();

    Size viewSize_;
    RefPtr<Node> container_;
    Direction direction_ = Direction::Both;
    bool paging_ = false;
    Size pageSize_;

    int trackedTouch_ = -1;
    Vec2 lastTouchPoint_;
    Vec2 lastStep_;
    bool touchMoved_ = false;

    Motion motion_ = Motion::None;
    Vec2 glideStep_;
    Vec2 moveFrom_;
    Vec2 moveTo_;
    float moveElapsed_ = 0.0f;
    float moveDuration_ = 0.0f;
    SettledCallback onSettled_;
};

} // namespace eng
