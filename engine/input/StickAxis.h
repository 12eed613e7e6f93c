#pragma once

namespace eng {

// One axis of an analogue stick read as a three-way switch: -1, 0 or +1.
// It leaves the centre beyond the press threshold and comes back only inside
// the lower release threshold, so a stick resting near the edge of the dead
// zone does not chatter between pressed and released.
class StickAxis final {
public:
    // SDL axis values run from -32768 to 32767.
    static constexpr int kPressThreshold = 8000;
    static constexpr int kReleaseThreshold = 6000;

    // Takes a new axis value; true when the direction changed.
    bool update(int value);
    int direction() const { return direction_; }
    void reset() { direction_ = 0; }

private:
    int direction_ = 0;
};

} // namespace eng
