/*
 * Gives a plain node its key behaviour through two optional handlers, which the default hooks
 * call.
 */
#include "engine/input/KeyListener.h"

namespace eng {

RefPtr<KeyListener> KeyListener::create(PressHandler onPressed, ReleaseHandler onReleased) {
    return eng::create<KeyListener>(std::move(onPressed), std::move(onReleased));
}

bool KeyListener::init() {
    return Node::init();
}

bool KeyListener::init(PressHandler onPressed, ReleaseHandler onReleased) {
    // A virtual call, so a subclass's own init() runs here, and the handlers are stored only if it
    // succeeds.
    if (!init()) {
        return false;
    }
    pressHandler_ = std::move(onPressed);
    releaseHandler_ = std::move(onReleased);
    return true;
}

// The handlers run from copies: a handler may replace itself while it runs.
bool KeyListener::onKeyPressed(KeyCode key) {
    const PressHandler handler = pressHandler_;
    return handler ? handler(key) : false;
}

void KeyListener::onKeyReleased(KeyCode key) {
    const ReleaseHandler handler = releaseHandler_;
    // Calling an empty std::function would throw.
    if (handler) {
        handler(key);
    }
}

} // namespace eng
