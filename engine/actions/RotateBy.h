#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Turns the target by `degrees` (positive = clockwise on screen).
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float turn_ = 0.0f;
    float startAngle_ = 0.0f;
};

} // namespace eng
