#pragma once

#include "engine/ActionInterval.h"

namespace eng {

// Turns the target to `degrees` (clockwise on screen) the short way round:
// the turn is never more than 180 degrees. It ends on `degrees` exactly.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endAngle_ = 0.0f;
    float startAngle_ = 0.0f;
    float turn_ = 0.0f;
};

} // namespace eng
