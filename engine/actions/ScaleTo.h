#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Scales the target from its scale at the start to (scaleX, scaleY).
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    // For a scaling built once and re-run toward a new scale each time; set
    // it before the run starts.
    void setEndScale(float scaleX, float scaleY) {
        endX_ = scaleX;
        endY_ = scaleY;
    }

private:
    float endX_ = 1.0f;
    float endY_ = 1.0f;
    float startX_ = 1.0f;
    float startY_ = 1.0f;
};

} // namespace eng
