#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

// One pose of the player's puppet: the actions that bring each part there,
// built once. Showing the pose again re-runs the same actions, so a pose
// change in play allocates nothing.
class PuppetPose {
public:
    bool isBuilt() const { return !moves_.empty(); }
    // `part` must outlive the pose (the puppet owns both).
    void add(eng::Node& part, eng::RefPtr<eng::Action> action);
    // Starts every action on its part, in the order they were added. The
    // parts' earlier actions must be stopped first: an action runs on one
    // node at a time.
    void play() const;
    void clear() { moves_.clear(); }

private:
    struct Move {
        eng::Node* part;
        eng::RefPtr<eng::Action> action;
    };
    std::vector<Move> moves_;
};
