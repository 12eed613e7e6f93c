#pragma once

#include <vector>

#include "engine/input/KeyEvent.h"
#include "engine/input/KeyListener.h"
#include "engine/core/Ref.h"

namespace eng {

class Node;

// Hands logical key presses and releases to the KeyListeners of a scene (see
// KeyListener for who hears what). The platform layer calls it with the
// frame's input before the Director steps, as it does with touches.
//
// A key held by a listener is never pressed again until it is released, so
// a repeat or a second source of the same key changes nothing.
class KeyDispatcher final {
public:
    KeyDispatcher() = default;
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    // `scene` may be null (nothing takes the press, e.g. between scenes).
    void keyPressed(Node* scene, KeyCode key);
    void keyReleased(KeyCode key);
    void dispatch(Node* scene, const KeyEvent& event);
    // Releases every held key to its holder (the app lost the keyboard).
    void releaseAll();

    // The listener holding `key`, if it is still in the running tree.
    KeyListener* holderOf(KeyCode key) const;
    // Forgets every hold without telling anyone.
    void reset();

private:
    struct Hold {
        KeyCode key;
        RefPtr<KeyListener> listener;
    };

    void collectListeners(Node* node);
    void dropStaleHolds();

    std::vector<Hold> holds_;
    std::vector<RefPtr<KeyListener>> candidates_;
};

} // namespace eng
