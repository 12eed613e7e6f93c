#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eng {

class Action;
class Renderer;
struct Touch;

// The base of everything in a scene: a transform, a tint, children it owns,
// and hooks for per-frame updates, actions and touches.
//
// Transform order (parent space <- node space): translate to position,
// rotate (degrees, clockwise on screen), scale, then shift by the anchor
// point times the content size; it is worked out again only after one of
// those changes. Opacity and tint cascade to children.
//
// Removing a child takes constant time whatever the number of its siblings
// (effects that remove themselves are common): the child's slot is emptied
// and the list closes up at the next walk over it.
class Node : public Ref {
public:
    Node();
    ~Node() override;

    static RefPtr<Node> create();
    virtual bool init() { return true; }

    // Transform
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Look
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Identity and tree
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int localZOrder);
    void addChild(const RefPtr<Node>& child, int localZOrder, int tag);
    // Children in drawing order: by local z-order, ties in insertion order.
    const std::vector<RefPtr<Node>>& getChildren();
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return parent_; }
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Leaves the parent; the parent's reference is dropped. With cleanup, its
    // actions and schedules stop too. Safe to call from the node's own action.
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }

    // Spaces
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Actions: a running action keeps this node alive while it steps.
    Action* runAction(const RefPtr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // Scheduling: update(dt) every frame after scheduleUpdate(); named
    // callbacks every `interval` seconds (0 = every frame), `repeat` extra
    // times after the first (-1 = forever), after `delay`.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Stops actions and schedules of this node and all its children.
    void cleanup();

    // Pausing freezes this node's actions and schedules (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Actions and schedules advance only while the node is in a running scene
    // and not paused.
    bool isActive() const { return running_ && !paused_; }

    // Lifecycle: called when the node joins or leaves a running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return running_; }

    // Touch: a node with touch enabled is offered each new touch, topmost
    // drawn first. Returning true from onTouchBegan claims the touch: its
    // moves, end or cancel then come to this node only.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);

    // Drawing: visit() walks the tree; draw() draws this node alone, with the
    // node-to-world transform already combined with the parents'.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Recomputes displayed opacity/colour from the parent's; called on changes.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);

private:
    void sortChildrenIfNeeded();
    void compactChildren();
    void renumberChildren();
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    mutable AffineTransform nodeToParent_;
    mutable bool transformDirty_ = true;

    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
    bool visible_ = true;

    int tag_ = -1;
    std::string name_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    bool childrenNeedSort_ = false;

    Node* parent_ = nullptr;
    std::size_t indexInParent_ = 0;  // this node's slot in the parent's children_
    std::vector<RefPtr<Node>> children_; // empty slots left by removals until compacted
    bool childrenHaveGaps_ = false;
    bool running_ = false;
    bool paused_ = false;
    bool enterTransitionFinished_ = false;
    bool touchEnabled_ = false;
    bool updateScheduled_ = false;
};

} // namespace eng
