#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Does nothing for its duration; used to wait inside a Sequence.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
};

} // namespace eng
