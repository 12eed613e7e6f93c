#include "engine/input/KeyDispatcher.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace eng {

// Drawing order: children below zero, the node, then the other children.
// Hidden subtrees hear nothing, as they take no touches.
void KeyDispatcher::collectListeners(Node* node) {
    if (!node->isVisible()) {
        return;
    }
    const std::vector<RefPtr<Node>>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectListeners(children[i].get());
    }
    if (auto* listener = dynamic_cast<KeyListener*>(node); listener && listener->isEnabled() && listener->isRunning()) {
        candidates_.push_back(retainRef(listener));
    }
    for (; i < children.size(); ++i) {
        collectListeners(children[i].get());
    }
}

void KeyDispatcher::dropStaleHolds() {
    std::erase_if(holds_, [](const Hold& h) { return !h.listener->isRunning(); });
}

void KeyDispatcher::keyPressed(Node* scene, KeyCode key) {
    dropStaleHolds();
    if (scene == nullptr || holderOf(key) != nullptr) {
        return;
    }
    candidates_.clear();
    collectListeners(scene);
    // Kept alive here: a handler may take other listeners out of the tree.
    const std::vector<RefPtr<KeyListener>> candidates = std::move(candidates_);
    candidates_.clear();
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        KeyListener* listener = it->get();
        if (!listener->isRunning() || !listener->isEnabled()) {
            continue;
        }
        if (listener->onKeyPressed(key)) {
            holds_.push_back(Hold{key, *it});
            return;
        }
    }
}

void KeyDispatcher::keyReleased(KeyCode key) {
    const auto found = std::find_if(holds_.begin(), holds_.end(), [key](const Hold& h) { return h.key == key; });
    if (found == holds_.end()) {
        return;
    }
    const RefPtr<KeyListener> listener = std::move(found->listener);
    holds_.erase(found);
    if (listener->isRunning()) {
        listener->onKeyReleased(key);
    }
}

void KeyDispatcher::dispatch(Node* scene, const KeyEvent& event) {
    if (event.pressed) {
        keyPressed(scene, event.key);
    } else {
        keyReleased(event.key);
    }
}

void KeyDispatcher::releaseAll() {
    // From a copy: a release handler may change the holds.
    const std::vector<Hold> holds = std::move(holds_);
    holds_.clear();
    for (const Hold& hold : holds) {
        if (hold.listener->isRunning()) {
            hold.listener->onKeyReleased(hold.key);
        }
    }
}

KeyListener* KeyDispatcher::holderOf(KeyCode key) const {
    for (const Hold& hold : holds_) {
        if (hold.key == key && hold.listener->isRunning()) {
            return hold.listener.get();
        }
    }
    return nullptr;
}

void KeyDispatcher::reset() {
    // Releasing a listener may run destructors; empty the list first.
    std::vector<Hold> holds = std::move(holds_);
    holds_.clear();
    candidates_.clear();
}

} // namespace eng
