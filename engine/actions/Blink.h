#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Hides and shows the target `times` times over the duration: each blink is
// hidden for its first half and shown for its second. When the action stops
// the target gets back the visibility it had at the start.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, int times);
    bool init(float duration, int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    int times_ = 1;
    bool wasVisible_ = true;
};

} // namespace eng
