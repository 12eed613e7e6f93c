#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace eng {

// Moves the target by `delta` over the duration. Relative moves stack: if
// something else moves the node meanwhile (another MoveBy, a JumpBy), that
// change is kept and the two add up.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    // For a move built once and re-run with a new offset each time; set it
    // before the run starts.
    void setDelta(Vec2 delta) { delta_ = delta; }

private:
    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

} // namespace eng
