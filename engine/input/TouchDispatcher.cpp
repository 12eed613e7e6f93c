/*
 * Records which node took which touch and routes the rest of that touch by its id. A new touch
 * flattens the scene into candidates_ in drawing order, and reading that list backwards asks the
 * topmost node first. The node that accepts gets an entry in claims_, which deliver looks up,
 * updates or removes before it calls the node.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace eng {

// The pointer leads into claims_, so adding or erasing a claim makes it invalid.
TouchDispatcher::Claim* TouchDispatcher::findClaim(int id) {
    const auto found =
        std::find_if(claims_.begin(), claims_.end(), [id](const Claim& c) { return c.id == id; });
    return found == claims_.end() ? nullptr : &*found;
}

Node* TouchDispatcher::getClaimer(int id) const {
    for (const Claim& claim : claims_) {
        if (claim.id == id) {
            return claim.node.get();
        }
    }
    return nullptr;
}

// Drawing order: children below zero, the node, then the other children.
void TouchDispatcher::collectCandidates(Node* node) {
    // Returning here also skips the children, so one hidden node takes its whole subtree out of
    // the search.
    if (!node->isVisible()) {
        return;
    }
    const std::vector<RefPtr<Node>>& children = node->getChildren();
    std::size_t i = 0;
    // Both loops share i and the first stops at the first z-order of 0 or more, so this relies on
    // children being sorted by z-order.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectCandidates(children[i].get());
    }
    if (node->isTouchEnabled() && node->isRunning()) {
        candidates_.push_back(retainRef(node));
    }
    for (; i < children.size(); ++i) {
        collectCandidates(children[i].get());
    }
}

void TouchDispatcher::touchBegan(Node* scene, int id, Vec2 location) {
    // A repeated id means the platform lost the end of the old touch.
    std::erase_if(claims_, [id](const Claim& c) { return c.id == id; });
    if (!scene) {
        return;
    }
    candidates_.clear();
    collectCandidates(scene);
    const Touch touch{id, location, location, location};
    for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it) {
        Node* node = it->get();
        // An earlier handler may have taken this one out of the tree.
        if (!node->isRunning() || !node->isTouchEnabled()) {
            continue;
        }
        if (node->onTouchBegan(touch)) {
            claims_.push_back(Claim{id, *it, touch});
            break;
        }
    }
    candidates_.clear();
}

void TouchDispatcher::deliver(int id, Vec2 location, Phase phase) {
    Claim* claim = findClaim(id);
    if (!claim) {
        return;
    }
    // Node and touch are copied out because the claim may be erased below, and the handler may
    // change claims_ too. The reference keeps the node alive through its handler.
    const RefPtr<Node> node = claim->node;
    Touch touch = claim->touch;
    touch.previousLocation = touch.location;
    touch.location = location;
    if (phase == Phase::Moved) {
        claim->touch = touch;
    } else {
        std::erase_if(claims_, [id](const Claim& c) { return c.id == id; });
    }
    // A move kept its claim above, so it has to be removed here once the node has left the tree.
    if (!node->isRunning()) {
        std::erase_if(claims_, [id](const Claim& c) { return c.id == id; });
        return;
    }
    switch (phase) {
    case Phase::Moved: node->onTouchMoved(touch); break;
    case Phase::Ended: node->onTouchEnded(touch); break;
    case Phase::Cancelled: node->onTouchCancelled(touch); break;
    }
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    deliver(id, location, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    deliver(id, location, Phase::Ended);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    deliver(id, location, Phase::Cancelled);
}

void TouchDispatcher::dropStaleClaims() {
    std::erase_if(claims_, [](const Claim& c) { return !c.node->isRunning(); });
}

void TouchDispatcher::reset() {
    // Releasing a claimer may run destructors; empty the list first.
    std::vector<Claim> claims = std::move(claims_);
    claims_.clear();
    candidates_.clear();
}

} // namespace eng
