#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/KeyEvent.h"
#include "engine/input/KeyHolds.h"
#include "engine/input/StickAxis.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

// Turns SDL's keyboard and game controller events into logical key presses
// and releases, and keeps the controllers open while they are plugged in.
//
// Keyboard: by scancode (physical position); SDL's key repeats are dropped.
// Controllers: the d-pad, A, B and Start; the left stick as d-pad directions
// through a dead zone with hysteresis (StickAxis). Everything goes through
// KeyHolds, so one logical key is one press and one release whichever mix
// of keys, buttons and sticks holds it.
class InputTranslator final {
public:
    // The controller file searched among the assets; used only if shipped.
    static constexpr const char* kMappingFile = "gamecontrollerdb.txt";

    InputTranslator() = default;
    ~InputTranslator();
    InputTranslator(const InputTranslator&) = delete;
    InputTranslator& operator=(const InputTranslator&) = delete;

    // Starts SDL's game controller support; plugged-in controllers then
    // arrive as device-added events. False (logged) when it cannot start:
    // the keyboard still works.
    bool startControllers();
    // Closes every controller and stops the support.
    void stopControllers();
    int openControllerCount() const { return static_cast<int>(controllers_.size()); }

    // The presses and releases one SDL event stands for, in order.
    std::vector<KeyEvent> translate(const SDL_Event& event);
    // Releases of everything held (the app lost the keyboard). Sticks count
    // as centred until they move again.
    std::vector<KeyEvent> releaseAll();

private:
    struct Stick {
        StickAxis x;
        StickAxis y;
    };

    std::vector<KeyEvent> translateKey(const SDL_Event& event);
    std::vector<KeyEvent> translateButton(const SDL_Event& event);
    std::vector<KeyEvent> translateAxis(const SDL_Event& event);
    std::vector<KeyEvent> moveStickAxis(int device, StickAxis& axis, int value, int axisIndex, KeyCode negative,
                                        KeyCode positive);
    void controllerAdded(int deviceIndex);
    std::vector<KeyEvent> controllerRemoved(int instanceId);
    void loadMappings();

    KeyHolds holds_;
    std::map<int, Stick> sticks_;
    std::map<int, _SDL_GameController*> controllers_;
    bool controllersStarted_ = false;
};

} // namespace eng
