#pragma once

#include "engine/actions/ActionInstant.h"

namespace eng {

// Removes the target from its parent, with cleanup; the usual last step of a
// short-lived effect's sequence.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();
    bool init() { return true; }

protected:
    void execute() override;
};

} // namespace eng
