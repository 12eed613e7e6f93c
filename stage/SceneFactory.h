#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// Where the stage asks for the scenes it does not build itself. The stage
// select belongs to the menus, which register their maker at start-up, so the
// stage never depends on them. Main thread only.
class SceneFactory final {
public:
    using Maker = std::function<eng::RefPtr<eng::Scene>()>;

    // An empty maker unregisters.
    static void setStageSelectMaker(Maker maker);
    static bool hasStageSelectMaker();
    // A new stage select scene; null, with a log line, while no maker is registered.
    static eng::RefPtr<eng::Scene> makeStageSelect();
};
