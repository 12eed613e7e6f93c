#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "player/Player.h"

// A player figure used as a picture in a menu: set up for one character,
// running on the spot facing right. No body steps it in a menu, so it stays
// where it is put and is carried by actions.
class ShowcaseFigure final {
public:
    // For roster index `index` with that character's cape from DataManager;
    // an index outside the roster shows character 0.
    static eng::RefPtr<Player> make(int index);
    static eng::RefPtr<Player> make(int index, bool hasCape, eng::Color3B capeColor);
};
