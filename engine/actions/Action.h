#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Node;

// Something that changes a node over time. The ActionManager starts an action
// on its target (startWithTarget), steps it once per frame with the frame time
// while the target is in a running scene, and stops and drops it once isDone().
//
// An action object runs on one node at a time; build a new one for each node
// that runs it at the same time. stop() forgets the target, so a stopped
// action is inert until started again. Once finished or stopped it may be
// run again and starts over as if new: startWithTarget resets its time and
// what it read off the node, and composites restart their inner actions.
// Effects that recur every few frames keep their actions and re-run them
// rather than allocate new ones.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of its own time.
    virtual void step(float dt) = 0;
    // Sets the state at progress t (0 = start, 1 = end; eased values may leave
    // that range).
    virtual void update(float t);
    virtual bool isDone() const;

    Node* getTarget() const { return target_; }
    // The node the action was last started on, kept after stop().
    Node* getOriginalTarget() const { return originalTarget_; }
    // True between startWithTarget() and stop().
    bool isRunning() const { return target_ != nullptr; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

} // namespace eng
