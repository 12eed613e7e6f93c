#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace eng {

// Moves the target in a straight line from where it is at the start to
// `destination`, arriving there exactly.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 destination);
    bool init(float duration, Vec2 destination);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 destination_;
    Vec2 startPosition_;
};

} // namespace eng
