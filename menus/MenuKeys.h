#pragma once

#include "engine/input/MenuNavigator.h"
#include "engine/core/Node.h"

// Keys for a menu screen: one navigator over all of the screen's menus,
// drawn above them so its focus frame shows on top.
class MenuKeys final {
public:
    static constexpr int kNavigatorZ = 100;  // the menus sit at 99

    // `back` is what Escape and B do; empty on a screen with no way back.
    static eng::RefPtr<eng::MenuNavigator> attach(eng::Node& screen, eng::MenuNavigator::Action back);
};
