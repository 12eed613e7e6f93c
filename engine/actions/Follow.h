#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace eng {

// Keeps the target (usually a layer holding the followed node) placed so the
// followed node sits at the centre of the visible area: target position =
// visible centre - followed node's position. With a non-empty boundary (in the
// target's own space) the view stops at its edges; a boundary smaller than the
// view is centred. Runs until stopped; step(0) places the target at once.
class Follow : public Action {
public:
    static RefPtr<Follow> create(const RefPtr<Node>& followed, Rect boundary = Rect());
    bool init(const RefPtr<Node>& followed, Rect boundary);

    void step(float dt) override;
    bool isDone() const override { return false; }

    Node* getFollowedNode() const;

private:
    RefPtr<Node> followed_;
    Rect boundary_;
    bool bounded_ = false;
};

} // namespace eng
