#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace eng {

// Runs finite actions one after the other; its duration is their sum. When a
// single frame crosses several boundaries, the actions in between are all
// finished (and instant ones run) in order within that one step, and the
// remaining time goes to the action the frame ends in.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    // Null entries are dropped.
    bool init(std::span<const RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    bool finishCurrent();

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> startTimes_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace eng
