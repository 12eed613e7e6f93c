/*
 * Converts between lists of events and the controls they leave held. after() folds events into a
 * state, and eventsTo() gives the events that lead from one state to another, so folding those on
 * top of the first state yields the second.
 */
#include "HeldControls.h"

namespace stagetools {

namespace {

// None would come out as Right, so callers rule it out first.
Replay::Control controlOf(HeldControls::Run run) {
    return run == HeldControls::Run::Left ? Replay::Control::Left : Replay::Control::Right;
}

} // namespace

// The second three repeat the first three with jump held: index 1 is right, index 4 right with
// jump.
std::array<HeldControls, 6> HeldControls::all() {
    return {HeldControls(Run::None, false), HeldControls(Run::Right, false), HeldControls(Run::Left, false),
            HeldControls(Run::None, true),  HeldControls(Run::Right, true),  HeldControls(Run::Left, true)};
}

// The latest run press wins, and releasing the other side changes nothing: press left, press
// right, release left leaves right held.
HeldControls HeldControls::after(const std::vector<Replay::Event>& events) {
    HeldControls held;
    for (const Replay::Event& event : events) {
        if (event.control == Replay::Control::Jump) {
            held.jump = event.press;
            continue;
        }
        const Run run = event.control == Replay::Control::Left ? Run::Left : Run::Right;
        if (event.press) {
            held.run = run;
        } else if (held.run == run) {
            held.run = Run::None;
        }
    }
    return held;
}

std::vector<Replay::Event> HeldControls::eventsTo(const HeldControls& next, int frame) const {
    std::vector<Replay::Event> events;
    if (run != next.run) {
        if (run != Run::None) events.push_back({frame, false, controlOf(run)});
        if (next.run != Run::None) events.push_back({frame, true, controlOf(next.run)});
    }
    if (jump != next.jump) events.push_back({frame, next.jump, Replay::Control::Jump});
    return events;
}

} // namespace stagetools
