#pragma once

#include "Signal.h"

namespace snd {

// Echo effects for a loop. Each runs over the loop twice and keeps the second
// pass, so the echoes of the end are already ringing at the start.
class Echo final {
public:
    // A stereo delay that bounces between the channels.
    static void pingPong(Signal& loop, double delaySeconds, double feedback, double mix);
    // A small room (parallel combs into all-pass filters), mixed in at `mix`.
    static void room(Signal& loop, double mix);
};

} // namespace snd
