#pragma once

#include <optional>
#include <set>
#include <vector>

#include "engine/input/KeyEvent.h"

namespace eng {

// Turns left/right presses and releases from any number of sources (arrow
// keys, A/D, a d-pad, a stick) into one held direction, as keyboard players
// expect: the newest press wins, and when it is released while the other
// direction is still held, the other one takes over again. Sources of the
// same direction add up: it stays held until the last one is released.
//
// Each call returns the handler calls to make, in order, in the same
// press-then-release pairs a touch strip gives: switching from left to right
// is "left up" then "right down".
class DirectionalInput final {
public:
    enum class Side { Left, Right };
    struct Edge {
        Side side = Side::Left;
        bool down = false;
        constexpr bool operator==(const Edge&) const = default;
    };

    std::vector<Edge> press(Side side, KeyCode source);
    std::vector<Edge> release(Side side, KeyCode source);
    // Ends the held direction (if any) and forgets every source.
    std::vector<Edge> releaseAll();
    // Forgets everything without edges (the handlers were reset elsewhere).
    void reset();

    std::optional<Side> held() const { return active_; }

private:
    std::set<KeyCode>& sourcesOf(Side side) { return side == Side::Left ? left_ : right_; }
    static Side other(Side side) { return side == Side::Left ? Side::Right : Side::Left; }

    std::set<KeyCode> left_;
    std::set<KeyCode> right_;
    std::optional<Side> active_;
};

} // namespace eng
