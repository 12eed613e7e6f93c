/*
 * Turns SDL keyboard, controller button and left-stick events into key events. Each control is
 * identified by a source, a device plus a control number, and goes through holds_, which decides
 * whether a press or release yields an event. Stick directions are treated as buttons with numbers
 * of their own. Controllers are opened when SDL announces them and kept by instance id until they
 * are removed or stopControllers runs. Losing a device or calling releaseAll returns the releases
 * still owed, and the caller has to deliver them.
 */
#include "engine/input/InputTranslator.h"

#include <SDL.h>

#include <optional>

#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Stick directions are controls of their own, after SDL's button numbers.
constexpr int kStickControlBase = 64;

// Scancodes stand for physical key positions, so the WASD block stays in one place whatever the
// keyboard layout. An unlisted key gives nothing, and translateKey then drops the event.
std::optional<KeyCode> keyForScancode(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_LEFT: return KeyCode::ArrowLeft;
    case SDL_SCANCODE_RIGHT: return KeyCode::ArrowRight;
    case SDL_SCANCODE_UP: return KeyCode::ArrowUp;
    case SDL_SCANCODE_DOWN: return KeyCode::ArrowDown;
    case SDL_SCANCODE_A: return KeyCode::KeyA;
    case SDL_SCANCODE_D: return KeyCode::KeyD;
    case SDL_SCANCODE_W: return KeyCode::KeyW;
    case SDL_SCANCODE_S: return KeyCode::KeyS;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_Z: return KeyCode::KeyZ;
    case SDL_SCANCODE_K: return KeyCode::KeyK;
    // Both Enter keys map to one KeyCode yet stay separate sources, because translateKey builds
    // the source from the scancode.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Enter;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape; // a phone's back key
    case SDL_SCANCODE_F11: return KeyCode::F11;
    default: return std::nullopt;
    }
}

// SDL's mapping has already turned the pad's raw button numbers into this common layout, so the
// same cases serve different pads.
std::optional<KeyCode> keyForButton(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::DPadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DPadDown;
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::ButtonA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::ButtonB;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::ButtonStart;
    default: return std::nullopt;
    }
}

// Lets callers pass in the result of a press or release directly; an empty one leaves the list as
// it was.
void append(std::vector<KeyEvent>& events, std::optional<KeyEvent> event) {
    if (event) {
        events.push_back(*event);
    }
}

} // namespace

// Has to run before SDL itself is shut down, since open controllers are closed through it.
InputTranslator::~InputTranslator() {
    stopControllers();
}

// ------------------------------------------------------------- controllers

bool InputTranslator::startControllers() {
    // SDL counts subsystem starts and stopControllers quits only once, so a repeated call must not
    // start it again.
    if (controllersStarted_) {
        return true;
    }
    // Check the result, not SDL_GetError: udev may leave a harmless message.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log("input: no game controller support: %s", SDL_GetError());
        return false;
    }
    // Set only on success, so a failed start can be tried again and stopControllers never quits a
    // subsystem that was not started here.
    controllersStarted_ = true;
    loadMappings();
    return true;
}

void InputTranslator::loadMappings() {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(kMappingFile)) {
        return; // SDL's built-in mappings cover the common pads
    }
    const std::string path = files.fullPathForFilename(kMappingFile);
    const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
    // Only a negative result is an error; otherwise it is the number of mappings added, which may
    // be 0.
    if (added < 0) {
        log("input: cannot read controller mappings %s: %s", path.c_str(), SDL_GetError());
    }
}

void InputTranslator::stopControllers() {
    // The handles must be closed while the subsystem is still up, so this comes before the quit.
    // Held keys are not released here; releaseAll does that.
    for (const auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    controllers_.clear();
    sticks_.clear();
    if (controllersStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        controllersStarted_ = false;
    }
}

void InputTranslator::controllerAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        log("input: cannot open controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    // The device index is only a position in SDL's current list and shifts as pads come and go.
    // The instance id stays with the device while it is connected and is what later events carry,
    // so it is the map key.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.contains(id)) {
        SDL_GameControllerClose(controller); // already open: drop the extra reference
        return;
    }
    controllers_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    log("input: controller connected: %s", name != nullptr ? name : "(no name)");
}

std::vector<KeyEvent> InputTranslator::controllerRemoved(int instanceId) {
    // The device can send no more button-up events, so whatever it still holds is released here;
    // otherwise those keys would stay down.
    std::vector<KeyEvent> released = holds_.releaseDevice(instanceId);
    sticks_.erase(instanceId);
    if (const auto found = controllers_.find(instanceId); found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
        log("input: controller disconnected");
    }
    return released;
}

// -------------------------------------------------------------- translation

std::vector<KeyEvent> InputTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return translateKey(event);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return translateButton(event);
    case SDL_CONTROLLERAXISMOTION: return translateAxis(event);
    // SDL gives `which` two meanings: a device index when a controller is added, an instance id
    // when it is removed.
    case SDL_CONTROLLERDEVICEADDED: controllerAdded(event.cdevice.which); return {};
    case SDL_CONTROLLERDEVICEREMOVED: return controllerRemoved(event.cdevice.which);
    default: return {};
    }
}

std::vector<KeyEvent> InputTranslator::translateKey(const SDL_Event& event) {
    const std::optional<KeyCode> key = keyForScancode(event.key.keysym.scancode);
    // The system repeats key-down events while a key is held; dropping them leaves one press for
    // each physical press.
    if (!key || event.key.repeat != 0) {
        return {};
    }
    const KeyHolds::Source source{KeyHolds::kKeyboard, static_cast<int>(event.key.keysym.scancode)};
    std::vector<KeyEvent> events;
    append(events, event.type == SDL_KEYDOWN ? holds_.press(source, *key) : holds_.release(source));
    return events;
}

std::vector<KeyEvent> InputTranslator::translateButton(const SDL_Event& event) {
    const std::optional<KeyCode> key = keyForButton(event.cbutton.button);
    if (!key) {
        return {};
    }
    const KeyHolds::Source source{static_cast<int>(event.cbutton.which), event.cbutton.button};
    std::vector<KeyEvent> events;
    append(events, event.type == SDL_CONTROLLERBUTTONDOWN ? holds_.press(source, *key) : holds_.release(source));
    return events;
}

std::vector<KeyEvent> InputTranslator::translateAxis(const SDL_Event& event) {
    const int device = static_cast<int>(event.caxis.which);
    // The first axis event from a device creates its stick state, whichever axis it reports.
    Stick& stick = sticks_[device];
    switch (event.caxis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return moveStickAxis(device, stick.x, event.caxis.value, 0, KeyCode::DPadLeft, KeyCode::DPadRight);
    case SDL_CONTROLLER_AXIS_LEFTY: // SDL's y grows downwards
        return moveStickAxis(device, stick.y, event.caxis.value, 1, KeyCode::DPadUp, KeyCode::DPadDown);
    default: return {};
    }
}

// A direction change is the release of the old direction, then the press of
// the new one (a flick from left to right gives both in one event).
std::vector<KeyEvent> InputTranslator::moveStickAxis(int device, StickAxis& axis, int value, int axisIndex,
                                                     KeyCode negative, KeyCode positive) {
    auto sourceFor = [&](int direction) {
        // Gives 64 and 65 for left and right, 66 and 67 for up and down. SDL's button numbers lie
        // below 64, so a stick direction never shares a source with a button on the same pad.
        return KeyHolds::Source{device, kStickControlBase + axisIndex * 2 + (direction > 0 ? 1 : 0)};
    };
    // Read before update changes it, because the release below must name the old direction's
    // source.
    const int before = axis.direction();
    if (!axis.update(value)) {
        return {};
    }
    std::vector<KeyEvent> events;
    // A flick from left to right releases source 64, then presses 65 as DPadRight. Coming back to
    // the centre gives only the release, and leaving it only the press.
    if (before != 0) {
        append(events, holds_.release(sourceFor(before)));
    }
    if (axis.direction() != 0) {
        append(events, holds_.press(sourceFor(axis.direction()), axis.direction() > 0 ? positive : negative));
    }
    return events;
}

std::vector<KeyEvent> InputTranslator::releaseAll() {
    // The sticks are reset together with the holds, so that no axis goes on reporting a direction
    // whose hold has ended.
    for (auto& [device, stick] : sticks_) {
        stick.x.reset();
        stick.y.reset();
    }
    return holds_.releaseAll();
}

} // namespace eng
