#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace eng {

// Runs finite actions together from the same start; its duration is the
// longest of theirs. Each one finishes (exactly once) at its own end.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    // Null entries are dropped.
    bool init(std::span<const RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

} // namespace eng
