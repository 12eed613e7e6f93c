#pragma once

#include "engine/core/Vec2.h"

namespace eng {

// One finger, in design units. `id` stays the same from began to ended.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

} // namespace eng
