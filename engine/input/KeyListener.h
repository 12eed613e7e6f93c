#pragma once

#include <functional>

#include "engine/input/KeyEvent.h"
#include "engine/core/Node.h"

namespace eng {

// A node that hears keys while it is in the running scene. Add it where the
// keys belong (a scene, a message box); it draws nothing.
//
// A press is offered to the enabled listeners of the running scene that are
// shown with all their ancestors, topmost drawn first. The first whose
// onKeyPressed returns true holds the key: its release comes to that
// listener alone, so every listener sees press-then-release pairs. A listener
// that leaves the tree hears nothing more, not even the release of a key it
// holds. Subclasses override the two hooks, or set handlers on a plain one.
class KeyListener : public Node {
public:
    // Returns true when the key is taken (it goes no further down).
    using PressHandler = std::function<bool(KeyCode)>;
    using ReleaseHandler = std::function<void(KeyCode)>;

    static RefPtr<KeyListener> create(PressHandler onPressed = {}, ReleaseHandler onReleased = {});
    bool init() override;
    bool init(PressHandler onPressed, ReleaseHandler onReleased);

    void setPressHandler(PressHandler handler) { pressHandler_ = std::move(handler); }
    void setReleaseHandler(ReleaseHandler handler) { releaseHandler_ = std::move(handler); }

    // A disabled listener is offered no presses; releases of keys it already
    // holds still come, so nothing stays pressed.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The default hooks run the handlers; with no press handler nothing is taken.
    virtual bool onKeyPressed(KeyCode key);
    virtual void onKeyReleased(KeyCode key);

private:
    PressHandler pressHandler_;
    ReleaseHandler releaseHandler_;
    bool enabled_ = true;
};

} // namespace eng
