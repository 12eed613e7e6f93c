/*
 * Provides what input tests share: a delegate that starts a view with a scene journaling its keys,
 * command lines for a headless and a windowed run, and builders for synthetic SDL events. A test
 * creates an `Application` with the delegate and one of the command lines, passes built events to
 * it and reads the delegate's `journal`. The builders zero the whole event and fill in only the
 * fields they are given, so timestamps and window ids stay 0.
 */
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/core/Director.h"
#include "engine/input/KeyListener.h"
#include "engine/core/Scene.h"

namespace inputtest {

// Puts one space between entries and none at the ends, so an expected journal can be written as a
// single string.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

// Writes "<prefix><key>+" on a press and "<prefix><key>-" on a release.
// Takes the keys `takes` says yes to (all by default).
inline eng::RefPtr<eng::KeyListener> journalingListener(std::vector<std::string>& journal, std::string prefix = "",
                                                         std::function<bool(eng::KeyCode)> takes = {}) {
    // The journal is captured by reference and must outlive the listener, while `prefix` and
    // `takes` are copied into the handlers. Only the press handler asks `takes`; the release
    // handler writes down whatever reaches it.
    return eng::KeyListener::create(
        [&journal, prefix, takes](eng::KeyCode key) {
            // An empty `takes` means every key is accepted, and it has to be tested first because
            // calling an empty `std::function` throws. A refused key is answered with false and
            // leaves no entry.
            if (takes && !takes(key)) return false;
            journal.push_back(prefix + eng::keyCodeName(key) + "+");
            return true;
        },
        [&journal, prefix](eng::KeyCode key) { journal.push_back(prefix + eng::keyCodeName(key) + "-"); });
}

// A scene holding one journaling listener that takes every key.
class KeyJournalDelegate : public eng::Application::Delegate {
public:
    bool applicationDidFinishLaunching(eng::Application& app) override {
        app.createView("input test");
        eng::Director::getInstance().setAnimationInterval(1.0f / 60.0f);
        app.setDesignResolutionSize(2272, 1280);
        scene = eng::Scene::create();
        // The listener is in the scene before the scene runs, so keys are journaled from the
        // start.
        scene->addChild(journalingListener(journal));
        eng::Director::getInstance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { eng::Director::getInstance().stopAnimation(); }
    void applicationWillEnterForeground() override { eng::Director::getInstance().startAnimation(); }

    // Declared before `scene`, whose listener refers to it: members are destroyed in reverse
    // order, so this reference to the scene is dropped while the journal still exists.
    std::vector<std::string> journal;
    eng::RefPtr<eng::Scene> scene;
};

// Headless: one frame per pass, window events ignored.
inline eng::CommandLine headlessOptions() {
    eng::CommandLine options;
    // The high frame count keeps the run from ending by itself while a test steps through its
    // frames.
    options.parse({"--headless", "--frames", "100000"});
    return options;
}

// The windowed rules (window events count) on SDL's offscreen driver.
inline eng::CommandLine windowedOptions() {
    eng::CommandLine options;
    // Differs from the headless options only in leaving out "--headless".
    options.parse({"--frames", "100000"});
    return options;
}

// `state` follows from `type`, so the two cannot disagree: SDL_KEYDOWN gives SDL_PRESSED and any
// other type SDL_RELEASED. A `repeat` other than 0 marks the event as a key repeat.
inline SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// Only `type` tells a press from a release here; the event's `state` field stays 0 for both.
inline SDL_Event buttonEvent(Uint32 type, SDL_JoystickID controller, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = controller;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// `value` has to lie within -32768 to 32767, the range of an SDL axis, as the cast to 16 bits
// would change anything beyond it.
inline SDL_Event axisEvent(SDL_JoystickID controller, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = controller;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

// What `which` means depends on the type: SDL gives a device index when a controller is added, but
// the joystick instance id when one is removed.
inline SDL_Event deviceEvent(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

// The meaning of `data1` and `data2` depends on `kind`: for a resize they are the new width and
// height, for a move the new position, and many other kinds leave them unused.
inline SDL_Event windowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

} // namespace inputtest
