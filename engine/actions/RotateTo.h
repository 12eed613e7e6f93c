#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Turns the target to `degrees` (clockwise on screen) the short way round:
// the turn is never more than 180 degrees. It ends on `degrees` exactly.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    bool init(float duration, float degrees);

    // The turn from `from` to `to` degrees the short way round, in
    // [-180, 180]: what the action turns by. Motion stepped outside an
    // action (a hazard's tilt) uses it to turn the same way to the bit.
    static float shortestTurn(float from, float to);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endAngle_ = 0.0f;
    float startAngle_ = 0.0f;
    float turn_ = 0.0f;
};

} // namespace eng
