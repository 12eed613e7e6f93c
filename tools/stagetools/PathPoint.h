#pragma once

namespace stagetools {

// Where the player was at one frame of a run, in map space (y up).
struct PathPoint {
    int frame = 0;
    float x = 0.0f;
    float y = 0.0f;
    // The first point of an attempt: the line is not joined to the point before.
    bool newAttempt = false;
};

} // namespace stagetools
