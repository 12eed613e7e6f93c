#pragma once

#include "engine/core/Vec2.h"

namespace eng {

// The four ways a direction key moves the focus of a menu.
enum class NavDirection { Left, Right, Up, Down };

// One unit in that direction, in world space (y up).
constexpr Vec2 unitVector(NavDirection direction) {
    switch (direction) {
    case NavDirection::Left: return Vec2(-1, 0);
    case NavDirection::Right: return Vec2(1, 0);
    case NavDirection::Up: return Vec2(0, 1);
    case NavDirection::Down: return Vec2(0, -1);
    }
    return Vec2();
}

constexpr bool isHorizontal(NavDirection direction) {
    return direction == NavDirection::Left || direction == NavDirection::Right;
}

} // namespace eng
