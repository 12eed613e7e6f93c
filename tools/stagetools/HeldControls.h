#pragma once

#include <array>
#include <vector>

#include "Replay.h"

namespace stagetools {

// Which controls a run holds down: at most one of left and right (one finger
// on the shared run strips) and the jump strip (a second finger).
class HeldControls final {
public:
    enum class Run { None, Left, Right };

    HeldControls() = default;
    HeldControls(Run run, bool jump) : run(run), jump(jump) {}

    // The six ways of holding the controls.
    static std::array<HeldControls, 6> all();
    // What a run of events leaves held, starting from nothing held.
    static HeldControls after(const std::vector<Replay::Event>& events);

    // The presses and releases at `frame` that change this into `next`: a run
    // strip is released before the other is pressed, as when a finger slides
    // from one to the other.
    std::vector<Replay::Event> eventsTo(const HeldControls& next, int frame) const;

    bool operator==(const HeldControls&) const = default;

    Run run = Run::None;
    bool jump = false;
};

} // namespace stagetools
