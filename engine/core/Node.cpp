/*
 * Implements the scene tree node: a parent owns its children by counted reference, while each
 * child's link back up is a plain pointer, cleared when the child leaves or the parent dies.
 * Transform and z-order setters only store the value and raise a flag; the matrix, the draw order
 * and the emptied child slots are settled when next needed. Opacity and tint are instead pushed
 * down the subtree as soon as they are set. Enter, exit and cleanup also run from parent to child,
 * and hooks may change the tree meanwhile. Actions and schedules live in the director's managers,
 * with the node as target.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Stamps every addChild (and z change) so equal z-orders keep arrival order.
std::uint64_t nextOrderOfArrival = 0;

// Multiplies two 0..255 channels as fractions of 255, rounding down: 128 under 128 gives 16384 /
// 255 = 64. A parent value of 255 leaves the own value unchanged, which is why 255 and white stand
// for "nothing inherited" below.
std::uint8_t cascadeChannel(std::uint8_t own, std::uint8_t parent) {
    return static_cast<std::uint8_t>(unsigned(own) * unsigned(parent) / 255u);
}

// The managers live in the director; a node that dies after the director was
// purged has nothing left to unregister from.
ActionManager* actionManagerIfAny() {
    Director* director = Director::instanceIfExists();
    return director ? &director->getActionManager() : nullptr;
}

Scheduler* schedulerIfAny() {
    Director* director = Director::instanceIfExists();
    return director ? &director->getScheduler() : nullptr;
}

} // namespace

Node::Node() = default;

Node::~Node() {
    // Children that someone else still references outlive this node, so their plain parent pointer
    // must not be left dangling. Slots emptied by removals are skipped.
    for (const RefPtr<Node>& child : children_) {
        if (child) child->parent_ = nullptr;
    }
    if (ActionManager* actions = actionManagerIfAny()) {
        actions->forgetTarget(this);
    }
    if (Scheduler* scheduler = schedulerIfAny()) {
        scheduler->unscheduleAllForTarget(this);
    }
}

RefPtr<Node> Node::create() {
    return eng::create<Node>();
}

// ---------------------------------------------------------------- transform

void Node::setPosition(Vec2 position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// Returns the cached matrix unless a setter has marked it dirty. Any new field that feeds this
// matrix must call markTransformDirty when it changes, or callers keep getting the old placement.
AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) {
        return nodeToParent_;
    }
    // The anchor is a fraction of the content size: (0.5, 0.5) on a 100 x 40 node gives the point
    // (50, 20).
    const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    const AffineTransform t = AffineTransform::placing(position_, rotation_, scaleX_, scaleY_, anchorInPoints);
    nodeToParent_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through this node's transform first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_) {
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    // The rectangle starts at the node's own origin; the anchor shift is already part of the
    // transform.
    const Rect content(0.0f, 0.0f, contentSize_.width, contentSize_.height);
    return getNodeToParentTransform().applyToRect(content);
}

// --------------------------------------------------------------------- look

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    // Without a cascading parent the node is computed against 255, so its displayed opacity equals
    // its own.
    const bool inherit = parent_ && parent_->cascadeOpacity_;
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : 255);
}

void Node::setColor(Color3B color) {
    color_ = color;
    const bool inherit = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::white());
}

// The own opacity stays untouched and only the displayed one is derived. With own 128 under a
// parent showing 128 this node shows 64, and a child of own opacity 255 then shows 64 too. With
// cascading off, children receive 255 and ignore this node's fade.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = cascadeChannel(opacity_, parentOpacity);
    const std::uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (const RefPtr<Node>& child : children_) {
        if (child) child->updateDisplayedOpacity(passed);
    }
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_ = Color3B(cascadeChannel(color_.r, parentColor.r),
                              cascadeChannel(color_.g, parentColor.g),
                              cascadeChannel(color_.b, parentColor.b));
    const Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (const RefPtr<Node>& child : children_) {
        if (child) child->updateDisplayedColor(passed);
    }
}

// --------------------------------------------------------------------- tree

void Node::setLocalZOrder(int z) {
    // Setting the same level again returns before the arrival stamp is renewed, so the node keeps
    // its place among its equals.
    if (z == localZOrder_) {
        return;
    }
    localZOrder_ = z;
    // A node that changes level arrives last among its new equals.
    orderOfArrival_ = ++nextOrderOfArrival;
    // The parent only notes that its order is stale; sorting waits for sortChildrenIfNeeded, so
    // many changes in a frame cost one sort.
    if (parent_) {
        parent_->childrenNeedSort_ = true;
    }
}

void Node::addChild(const RefPtr<Node>& child) {
    if (child) {
        addChild(child, child->localZOrder_);
    }
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder, int tag) {
    if (child) {
        // The tag is set before the child enters the tree, so its onEnter can already read it.
        child->tag_ = tag;
    }
    addChild(child, localZOrder);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder) {
    if (!child) {
        log("Node: addChild with no child ignored");
        return;
    }
    // A node has at most one parent and one slot; moving it means removing it from the old parent
    // first.
    if (child->parent_ || child.get() == this) {
        log("Node: addChild of a node that already has a parent ignored");
        return;
    }
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    // Taken before the push, so it is the index the child is about to occupy. detachChild finds
    // the child by this number instead of searching.
    child->indexInParent_ = children_.size();
    children_.push_back(child);
    childrenNeedSort_ = true;
    // The whole added subtree takes on this node's current fade and tint, as its displayed values
    // were worked out without this parent.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // Hooks run last, once the child is fully linked. A child that joins late catches up: it gets
    // onEnter if this node is running, and the transition hook as well if that moment has already
    // passed here.
    if (running_) {
        child->onEnter();
        if (enterTransitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

// Closes the gaps removals left, keeping the order.
void Node::compactChildren() {
    if (!childrenHaveGaps_) {
        return;
    }
    std::erase_if(children_, [](const RefPtr<Node>& child) { return !child; });
    childrenHaveGaps_ = false;
    // Closing gaps shifts the later children, so their stored indices must be rewritten before the
    // next removal relies on them.
    renumberChildren();
}

// Needs a list without empty slots, since each entry is dereferenced; both callers compact first.
void Node::renumberChildren() {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->indexInParent_ = i;
    }
}

void Node::sortChildrenIfNeeded() {
    // Compaction comes first because the comparison below dereferences both entries.
    compactChildren();
    if (!childrenNeedSort_) {
        return;
    }
    // Arrival stamps differ between siblings, so no two compare equal and the unstable std::sort
    // still gives one fixed order.
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
        if (l->localZOrder_ != r->localZOrder_) {
            return l->localZOrder_ < r->localZOrder_;
        }
        return l->orderOfArrival_ < r->orderOfArrival_;
    });
    childrenNeedSort_ = false;
    renumberChildren();
}

const std::vector<RefPtr<Node>>& Node::getChildren() {
    // The result is the live list, not a copy: a later removal empties a slot in it, and a later
    // addition or sort can invalidate iterators or reorder it.
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only and returns the first match in the list's present order, which
    // may not be sorted yet. Since -1 is the default tag, searching for -1 finds the first
    // untagged child.
    for (const RefPtr<Node>& child : children_) {
        if (child && child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const RefPtr<Node>& child : children_) {
        if (child && child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Takes `child` out of the tree; the parent's reference goes last, so the
// child may be destroyed when this returns.
void Node::detachChild(Node* child, bool cleanup) {
    const std::size_t slot = child->indexInParent_;
    // The slot no longer holds the child when a removal is already under way, for instance when
    // its onExit calls removeFromParent: parent_ is still set then, but the slot is empty, so the
    // second call ends here.
    if (slot >= children_.size() || children_[slot].get() != child) {
        return;
    }
    // The slot is emptied, not erased, so the siblings keep their indices and a loop walking the
    // list by index stays in step. The local reference keeps the child alive through the hooks
    // below.
    const RefPtr<Node> keep = std::move(children_[slot]);
    children_[slot].reset();
    childrenHaveGaps_ = true;
    // Exit and cleanup run while parent_ is still set, so the child's onExit can still reach its
    // parent.
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    // indexInParent_ only has meaning in the list of the child's actual parent, hence this check
    // before detaching.
    if (child && child->parent_ == this) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        detachChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // The list is moved aside before any hook runs. A hook that tries to remove one of these
    // children finds no matching slot and does nothing, and a child added by a hook goes into the
    // fresh list and stays. The local list holds the references until the function returns.
    const std::vector<RefPtr<Node>> leaving = std::move(children_);
    children_.clear();
    childrenHaveGaps_ = false;
    for (const RefPtr<Node>& child : leaving) {
        if (!child) {
            continue;
        }
        if (child->running_) {
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        // The parent may hold the last reference, so this node can be destroyed by the time the
        // call returns; no member may be touched after it.
        parent_->removeChild(this, cleanup);
    }
}

// ------------------------------------------------------------------ actions

Action* Node::runAction(const RefPtr<Action>& action) {
    // Starting an action needs the director, so it is asked for directly. The stop and query
    // functions below use actionManagerIfAny and quietly do nothing, or return null or 0, once the
    // director is gone.
    return Director::getInstance().getActionManager().addAction(action, this);
}

void Node::stopAllActions() {
    if (ActionManager* actions = actionManagerIfAny()) {
        actions->removeAllActionsFromTarget(this);
    }
}

void Node::stopAction(Action* action) {
    if (ActionManager* actions = actionManagerIfAny()) {
        actions->removeAction(action, this);
    }
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* actions = actionManagerIfAny()) {
        actions->removeActionByTag(tag, this);
    }
}

void Node::stopAllActionsByTag(int tag) {
    if (ActionManager* actions = actionManagerIfAny()) {
        actions->removeAllActionsByTag(tag, this);
    }
}

Action* Node::getActionByTag(int tag) const {
    ActionManager* actions = actionManagerIfAny();
    return actions ? actions->getActionByTag(tag, this) : nullptr;
}

int Node::getNumberOfRunningActions() const {
    ActionManager* actions = actionManagerIfAny();
    return actions ? actions->getNumberOfRunningActionsInTarget(this) : 0;
}

// --------------------------------------------------------------- scheduling

void Node::scheduleUpdate() {
    Director::getInstance().getScheduler().scheduleUpdate(this);
    updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
    if (Scheduler* scheduler = schedulerIfAny()) {
        scheduler->unscheduleUpdate(this);
    }
    updateScheduled_ = false;
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                    const std::string& key) {
    Director::getInstance().getScheduler().schedule(this, key, std::move(callback), interval,
                                                     repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Zero extra repeats leave just the first call: a delay of 2 gives one call after two seconds
    // and none after that.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (Scheduler* scheduler = schedulerIfAny()) {
        scheduler->unschedule(this, key);
    }
}

bool Node::isScheduled(const std::string& key) const {
    Scheduler* scheduler = schedulerIfAny();
    return scheduler && scheduler->isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (Scheduler* scheduler = schedulerIfAny()) {
        scheduler->unscheduleAllForTarget(this);
    }
    updateScheduled_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // The size is read afresh at each step and the child is held by a copied reference, so it
    // survives its own cleanup even if its slot is emptied meanwhile.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const RefPtr<Node> child = children_[i];
        if (child) child->cleanup();
    }
}

void Node::pause() {
    // Only the flag changes, nothing is unregistered; isActive combines it with running_ to tell
    // whether the node may advance.
    paused_ = true;
}

void Node::resume() {
    paused_ = false;
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    // Set before the children are entered, so a child added from now on is entered by addChild
    // itself. One added earlier, such as by an override before it calls this base version, is
    // entered by the loop below.
    running_ = true;
    const std::vector<RefPtr<Node>> children = children_; // onEnter may change the tree
    for (const RefPtr<Node>& child : children) {
        // Skips children that an earlier sibling's hook has removed, and those already entered
        // through addChild.
        if (child && child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    // Raised first, so that a child added during the loop, which the copied list lacks, gets this
    // hook from addChild.
    enterTransitionFinished_ = true;
    const std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) {
        if (child && child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    enterTransitionFinished_ = false;
    const std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) {
        if (child && child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
    // Cleared last, so children leave while their parent still counts as running, the reverse of
    // onEnter.
    running_ = false;
}

// -------------------------------------------------------------------- touch

bool Node::onTouchBegan(const Touch&) {
    // Declining is the default: a node with touch enabled must override this to claim a touch and
    // receive its later events.
    return false;
}

void Node::onTouchMoved(const Touch&) {}

void Node::onTouchEnded(const Touch&) {}

void Node::onTouchCancelled(const Touch&) {}

// ------------------------------------------------------------------ drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hiding a node hides its whole subtree, since the children are reached only from here.
    if (!visible_) {
        return;
    }
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    // The two loops below rely on sorted order, with negative levels at the front.
    sortChildrenIfNeeded();
    // A child may remove itself or a sibling while drawn: its slot empties.
    std::size_t i = 0;
    // Draws the children behind this node, and i carries over to the second loop. With levels -1,
    // 0 and 2 this loop stops at index 1, the node draws itself, then indices 1 and 2 follow on
    // top.
    for (; i < children_.size() && (!children_[i] || children_[i]->localZOrder_ < 0); ++i) {
        if (children_[i]) children_[i]->visit(renderer, nodeToWorld);
    }
    draw(renderer, nodeToWorld);
    for (; i < children_.size(); ++i) {
        if (children_[i]) children_[i]->visit(renderer, nodeToWorld);
    }
}

// A plain node draws nothing and serves to group and place its children.
void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace eng
