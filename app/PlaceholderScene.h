#pragma once

#include "engine/Scene.h"

// The first scene until the title screen exists: the first world's colour,
// a glowing bar and the game's name.
class PlaceholderScene final : public eng::Scene {
public:
    static eng::RefPtr<PlaceholderScene> create();
    bool init() override;
};
