#include "stage/GameScene.h"

// Keys and controller buttons play the stage through the very handlers the
// touch strips call, so a keyboard player meets exactly the rules a touch
// player does: a run or jump key acts only while the strips are enabled
// (not after the clear, not from a death until the restart), the handlers
// themselves ignore everything while input is locked, and the first press
// starts play. Escape, B and Start are the exit button. On the clear panel a
// menu navigator (GameSceneOutcome.cpp) takes the arrows and Enter first.
//
// The engine never presses a held key again (repeats are dropped), and a
// key's release comes only to the listener that took its press, so every
// key below arrives as one press and one release.

namespace {

using Side = eng::DirectionalInput::Side;

enum class KeyRole { None, Left, Right, Jump, Exit };

// The left stick reports d-pad codes, so the d-pad cases cover both.
KeyRole roleOf(eng::KeyCode key) {
    using eng::KeyCode;
    switch (key) {
    case KeyCode::ArrowLeft:
    case KeyCode::KeyA:
    case KeyCode::DPadLeft:
        return KeyRole::Left;
    case KeyCode::ArrowRight:
    case KeyCode::KeyD:
    case KeyCode::DPadRight:
        return KeyRole::Right;
    case KeyCode::Space:
    case KeyCode::ArrowUp:
    case KeyCode::KeyW:
    case KeyCode::KeyZ:
    case KeyCode::KeyK:
    case KeyCode::ButtonA:
        return KeyRole::Jump;
    case KeyCode::Escape:
    case KeyCode::ButtonB:
    case KeyCode::ButtonStart:
        return KeyRole::Exit;
    default:
        return KeyRole::None;
    }
}

// ButtonStart is the last code.
static_assert(static_cast<unsigned>(eng::KeyCode::ButtonStart) < 32, "jump keys are kept as bits of 32");

std::uint32_t bitOf(eng::KeyCode key) {
    return std::uint32_t{1} << static_cast<unsigned>(key);
}

} // namespace

// Added to the scene below the message boxes, which sit higher and so hear a
// key first while they are open.
void GameScene::loadKeyControls() {
    keyListener = eng::KeyListener::create([this](eng::KeyCode key) { return onControlKeyDown(key); },
                                           [this](eng::KeyCode key) { onControlKeyUp(key); });
    addChild(keyListener, kHudZ);
}

// A run or jump key pressed while the strips are disabled is not taken: it
// does nothing now, and its release, whenever it comes, does nothing either.
bool GameScene::onControlKeyDown(eng::KeyCode key) {
    const KeyRole role = roleOf(key);
    if (role == KeyRole::None) {
        return false;
    }
    if (role == KeyRole::Exit) {
        return true; // the button acts when the finger lifts; the key when it is let go
    }
    if (!controlsEnabled) {
        return false;
    }
    if (role == KeyRole::Jump) {
        pressJumpKey(key);
    } else {
        runDirectionEdges(runKeys.press(role == KeyRole::Left ? Side::Left : Side::Right, key));
    }
    return true;
}

void GameScene::onControlKeyUp(eng::KeyCode key) {
    switch (roleOf(key)) {
    case KeyRole::Left:
        runDirectionEdges(runKeys.release(Side::Left, key));
        break;
    case KeyRole::Right:
        runDirectionEdges(runKeys.release(Side::Right, key));
        break;
    case KeyRole::Jump:
        releaseJumpKey(key);
        break;
    case KeyRole::Exit:
        exitToMenu();
        break;
    case KeyRole::None:
        break;
    }
}

// Switching sides comes as "up" then "down", as a finger sliding from one
// strip onto the other.
void GameScene::runDirectionEdges(const std::vector<eng::DirectionalInput::Edge>& edges) {
    for (const eng::DirectionalInput::Edge& edge : edges) {
        if (edge.side == Side::Left) {
            edge.down ? onLeftDown() : onLeftUp();
        } else {
            edge.down ? onRightDown() : onRightUp();
        }
    }
}

// The jump strip is pressed while any jump key is down.
void GameScene::pressJumpKey(eng::KeyCode key) {
    const bool first = jumpKeysDown == 0;
    jumpKeysDown |= bitOf(key);
    if (first) {
        onJumpDown();
    }
}

void GameScene::releaseJumpKey(eng::KeyCode key) {
    if ((jumpKeysDown & bitOf(key)) == 0) {
        return; // pressed before the controls were last turned off
    }
    jumpKeysDown &= ~bitOf(key);
    if (jumpKeysDown == 0) {
        onJumpUp();
    }
}

// Turning the strips off lets go of a held finger without its release
// handler; the keys held then are forgotten the same way.
void GameScene::forgetHeldKeys() {
    runKeys.reset();
    jumpKeysDown = 0;
}
