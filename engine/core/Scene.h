#pragma once

#include "engine/core/Node.h"

namespace eng {

// The root of what is on screen: a node covering the visible area (content
// size = visible size, anchor (0, 0), at the visible origin's space origin).
// The Director runs one at a time.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
};

} // namespace eng
