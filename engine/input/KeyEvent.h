#pragma once

namespace eng {

// The keys and controller buttons the engine reports, as its own codes, so
// game code never sees SDL's. Keyboard keys are physical positions named
// after the US layout (KeyA is the key left of S on any layout). The left
// stick of a controller reports the d-pad codes, so a stick and a d-pad read
// the same.
enum class KeyCode {
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    KeyA,
    KeyD,
    KeyW,
    KeyS,
    Space,
    KeyZ,
    KeyK,
    Enter,
    Escape,
    F11,
    DPadLeft,
    DPadRight,
    DPadUp,
    DPadDown,
    ButtonA,
    ButtonB,
    ButtonStart,
};

// One logical press or release.
struct KeyEvent {
    KeyCode key = KeyCode::Escape;
    bool pressed = false;

    constexpr bool operator==(const KeyEvent&) const = default;
};

// A short fixed name for logs and test journals.
constexpr const char* keyCodeName(KeyCode key) {
    switch (key) {
    case KeyCode::ArrowLeft: return "Left";
    case KeyCode::ArrowRight: return "Right";
    case KeyCode::ArrowUp: return "Up";
    case KeyCode::ArrowDown: return "Down";
    case KeyCode::KeyA: return "A";
    case KeyCode::KeyD: return "D";
    case KeyCode::KeyW: return "W";
    case KeyCode::KeyS: return "S";
    case KeyCode::Space: return "Space";
    case KeyCode::KeyZ: return "Z";
    case KeyCode::KeyK: return "K";
    case KeyCode::Enter: return "Enter";
    case KeyCode::Escape: return "Escape";
    case KeyCode::F11: return "F11";
    case KeyCode::DPadLeft: return "PadLeft";
    case KeyCode::DPadRight: return "PadRight";
    case KeyCode::DPadUp: return "PadUp";
    case KeyCode::DPadDown: return "PadDown";
    case KeyCode::ButtonA: return "PadA";
    case KeyCode::ButtonB: return "PadB";
    case KeyCode::ButtonStart: return "PadStart";
    }
    return "?";
}

} // namespace eng
