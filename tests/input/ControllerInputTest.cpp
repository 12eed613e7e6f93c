/*
 * Checks how SDL controller events turn into the engine's logical pad keys. Each test feeds
 * synthetic button, axis or device events straight into `Application::handleEvent`, and the
 * scene's listener writes the resulting presses and releases into a journal. The application
 * remembers which sources hold a key, so the outcome of an event depends on the ones before it.
 * `takeJournal` empties the journal as it reads it, which lets each check cover only the events
 * since the last one.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/core/Log.h"

using namespace inputtest;
using eng::Application;

namespace {

// A headless app whose scene journals every key; controllers are fed as
// synthetic SDL events (SDL's controller support runs with no device here).
class ControllerInput : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running on an application that did not
    // start.
    void SetUp() override { ASSERT_TRUE(app.start()); }

    void press(SDL_JoystickID pad, SDL_GameControllerButton button) {
        app.handleEvent(buttonEvent(SDL_CONTROLLERBUTTONDOWN, pad, button));
    }
    void release(SDL_JoystickID pad, SDL_GameControllerButton button) {
        app.handleEvent(buttonEvent(SDL_CONTROLLERBUTTONUP, pad, button));
    }
    void stick(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
        app.handleEvent(axisEvent(pad, axis, value));
    }
    // Returns the entries as one line and clears them; an empty string means that no key changed.
    std::string takeJournal() {
        std::string text = joined(delegate.journal);
        delegate.journal.clear();
        return text;
    }

    // Declared before `app`, which is built with it: members are constructed in this order and
    // destroyed in reverse, so the delegate is there for the application's whole life.
    KeyJournalDelegate delegate;
    Application app{delegate, headlessOptions()};
};

} // namespace

TEST_F(ControllerInput, ButtonsBecomeTheirLogicalKeysAndOthersAreIgnored) {
    const SDL_GameControllerButton buttons[] = {
        SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_GUIDE};
    // X and GUIDE have no logical key and leave no trace in the journal. Controller 3 was never
    // announced by a device event, yet its buttons count.
    for (SDL_GameControllerButton button : buttons) {
        press(3, button);
        release(3, button);
    }
    EXPECT_EQ(takeJournal(), "PadLeft+ PadLeft- PadRight+ PadRight- PadUp+ PadUp- PadDown+ PadDown- "
                             "PadA+ PadA- PadB+ PadB- PadStart+ PadStart-");
}

TEST_F(ControllerInput, TheLeftStickPressesDirectionsBeyondTheDeadZoneWithHysteresis) {
    struct Case {
        SDL_GameControllerAxis axis;
        int value;
        const char* heard;
    };
    // The rows are one continuous movement, each starting from the state the last one left, so
    // they cannot be reordered. A direction is pressed at 8001 but let go only at 5999; 7000 lies
    // between the two limits and keeps it held, which stops a trembling stick from producing a
    // stream of presses.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 5000, ""},                      // resting inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, 8001, "PadRight+"},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, ""},
        {SDL_CONTROLLER_AXIS_LEFTX, 7000, ""},                      // back inside, but not far enough
        {SDL_CONTROLLER_AXIS_LEFTX, 5999, "PadRight-"},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "PadLeft+"},
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, "PadLeft- PadRight+"},   // a flick across in one event
        {SDL_CONTROLLER_AXIS_LEFTX, 0, "PadRight-"},
        {SDL_CONTROLLER_AXIS_LEFTY, -9000, "PadUp+"},               // SDL's y grows downwards
        {SDL_CONTROLLER_AXIS_LEFTY, 9000, "PadUp- PadDown+"},
        {SDL_CONTROLLER_AXIS_LEFTY, -100, "PadDown-"},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, ""},                    // only the left stick runs
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000, ""},
    };
    for (const Case& c : cases) {
        stick(5, c.axis, c.value);
        EXPECT_EQ(takeJournal(), c.heard) << "axis " << c.axis << " at " << c.value;
    }
}

TEST_F(ControllerInput, ADirectionHeldByTheStickAndTheDPadIsOnePressAndOneRelease) {
    press(5, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    stick(5, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    // The stick still holds left, so letting the D-pad go writes nothing. The release comes with
    // the last source, when the stick returns to the centre.
    release(5, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(takeJournal(), "PadLeft+");
    stick(5, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(takeJournal(), "PadLeft-");

    // The same button on two controllers, too.
    press(5, SDL_CONTROLLER_BUTTON_A);
    press(6, SDL_CONTROLLER_BUTTON_A);
    release(5, SDL_CONTROLLER_BUTTON_A);
    // The second press and the first release are both silent: the key stays down as long as one
    // controller holds it.
    EXPECT_EQ(takeJournal(), "PadA+");
    release(6, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(takeJournal(), "PadA-");
}

TEST_F(ControllerInput, UnpluggingAControllerReleasesWhatItHeldAndOnlyThat) {
    press(5, SDL_CONTROLLER_BUTTON_A);
    stick(5, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    press(6, SDL_CONTROLLER_BUTTON_B);
    app.handleEvent(deviceEvent(SDL_CONTROLLERDEVICEREMOVED, 5));
    // Removal writes the releases itself, for A and the stick direction of controller 5. There is
    // no "PadB-", because controller 6 still holds B.
    EXPECT_EQ(takeJournal(), "PadA+ PadRight+ PadB+ PadA- PadRight-");

    // Late events from the gone controller change nothing; a new push works.
    release(5, SDL_CONTROLLER_BUTTON_A);
    stick(5, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(takeJournal(), "");
    // The same id and value as before the removal give a press again, so the old stick position
    // was forgotten as well.
    stick(5, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(takeJournal(), "PadRight+");
}

TEST_F(ControllerInput, AControllerThatCannotBeOpenedIsLoggedAndPlayGoesOn) {
    // Empties the log first, so that a line from an earlier test cannot satisfy the search.
    eng::LogSink::clear();
    app.handleEvent(deviceEvent(SDL_CONTROLLERDEVICEADDED, 42));
    bool logged = false;
    for (const std::string& line : eng::LogSink::lines()) {
        // `rfind` with position 0 can match only at the start of the line, so the rest of the
        // message is left open.
        logged = logged || line.rfind("input: cannot open controller 42", 0) == 0;
    }
    EXPECT_TRUE(logged);
    press(0, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(takeJournal(), "PadA+");
    EXPECT_TRUE(app.runOneFrame());
}
