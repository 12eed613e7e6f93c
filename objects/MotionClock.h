#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

// Hands every frame's time to a hazard's motion (HazardMotion.h), in the
// frame's action pass, where the hazards' timelines ran: the stage's step
// sees the positions of the frame before, and a hazard started in the middle
// of a pass first moves in the next frame. It never ends; stopping it stops
// the ticks. Made once per hazard and run again at every start.
class MotionClock final : public eng::Action {
public:
    static eng::RefPtr<MotionClock> create(std::function<void(float)> tick) {
        return eng::create<MotionClock>(std::move(tick));
    }
    bool init(std::function<void(float)> tick) {
        tick_ = std::move(tick);
        return true;
    }
    void step(float dt) override {
        if (isRunning() && tick_) tick_(dt);
    }
    bool isDone() const override { return false; }

private:
    std::function<void(float)> tick_;
};
