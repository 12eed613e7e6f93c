#pragma once

#include <compare>
#include <map>
#include <optional>
#include <vector>

#include "engine/input/KeyEvent.h"

namespace eng {

// Several physical sources can stand for one logical key: the d-pad and the
// stick of one controller, or the same button on two controllers. The
// logical key goes down with the first source and up with the last one, so
// listeners see one press and one release whatever the mix.
class KeyHolds final {
public:
    // A physical control: a device (kKeyboard, or a controller's instance
    // id) and a control on it (a scancode, a button, a stick direction).
    struct Source {
        int device = 0;
        int control = 0;
        auto operator<=>(const Source&) const = default;
    };
    static constexpr int kKeyboard = -1;

    // The logical press, when `source` is new and its key was up. A source
    // already down (a repeat) gives nothing.
    std::optional<KeyEvent> press(Source source, KeyCode key);
    // The logical release, when `source` was down and was its key's last one.
    std::optional<KeyEvent> release(Source source);
    // Lets go of every source of one device (a controller was unplugged).
    std::vector<KeyEvent> releaseDevice(int device);
    // Lets go of everything (the app lost the keyboard).
    std::vector<KeyEvent> releaseAll();

    bool isDown(KeyCode key) const;

private:
    std::map<Source, KeyCode> held_;
};

} // namespace eng
