#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/core/Vec2.h"

namespace eng {

class Node;

// Hands touches to nodes. A new touch is offered to the touch-enabled,
// visible (with all their ancestors), running nodes of the scene, topmost
// drawn first; the first whose onTouchBegan returns true claims it. Moves,
// the end and a cancel of that touch then go to the claimer only, as long as
// it stays in the running tree; a claimer that leaves gets nothing more.
// Different touches can be claimed by different nodes at the same time.
class TouchDispatcher final {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void touchBegan(Node* scene, int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);

    // The node that holds touch `id`, if any.
    Node* getClaimer(int id) const;
    // Forgets claims whose node has left the running tree.
    void dropStaleClaims();
    void reset();

private:
    struct Claim {
        int id = 0;
        RefPtr<Node> node;
        Touch touch;
    };

    Claim* findClaim(int id);
    void collectCandidates(Node* node);
    // Takes the claim out when the touch is over (ended or cancelled).
    enum class Phase { Moved, Ended, Cancelled };
    void deliver(int id, Vec2 location, Phase phase);

    std::vector<Claim> claims_;
    std::vector<RefPtr<Node>> candidates_;
};

} // namespace eng
