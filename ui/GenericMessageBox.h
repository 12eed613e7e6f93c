#pragma once

#include <functional>
#include <string>

#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/input/MenuNavigator.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "ui/PPLabel.h"

// The game's one pop-up: a panel with a markup message and up to two
// buttons, OK and cancel. It pops in (show), runs the function of the button
// pressed, plays the click when a function ran, then pops out and removes
// itself (kill). A box is used once.
//
// Use: create, fullInit, add to the running scene at z-order 99999, show.
// The box does not block touches elsewhere: a caller sets its own busy flag
// and has the cancel function clear it. Keys are another matter: while the
// box is in the scene it takes them all. Left and right move between its
// buttons, Enter presses one, Escape presses cancel (OK when cancel is hidden).
class GenericMessageBox final : public eng::Node {
public:
    using Function = std::function<void()>;

    static eng::RefPtr<GenericMessageBox> create();
    bool init() override;

    void fullInit(const std::string& message, Function yes, Function no, bool showOk, bool showCancel);
    void setMessage(const std::string& message);
    void assignYesCallback(Function yes) { yesCallback = std::move(yes); }
    void assignNoCallback(Function no) { noCallback = std::move(no); }
    // Shows or hides each button; a hidden one takes no presses, the other
    // keeps its place.
    void initButtons(bool showOk, bool showCancel);

    // Scale 0, then up to 1 over 0.35 s, easing back out.
    void show();
    // Ignores presses from now on, scales to 0 over 0.35 s easing back in,
    // then leaves its parent with clean-up.
    void kill();

    void btnYesCallback(eng::MenuItem* item);
    void btnNoCallback(eng::MenuItem* item);
    // Escape or B: cancel if it is shown, else OK.
    void dismissByKey();

    static constexpr float kPopDuration = 0.35f;

    bool isClosing = false;
    eng::RefPtr<eng::Sprite> background;
    eng::RefPtr<PPLabel> messageLabel;
    eng::RefPtr<eng::Menu> buttonMenu;
    eng::RefPtr<eng::MenuItemImage> okButton;
    eng::RefPtr<eng::MenuItemImage> cancelButton;
    Function yesCallback;
    Function noCallback;
    eng::RefPtr<eng::MenuNavigator> navigator;

private:
    eng::RefPtr<eng::MenuItemImage> makeButton(const std::string& image, eng::Vec2 position,
                                               eng::MenuItem::Callback onPress);
    void press(const Function& function);
    bool addNavigator();
    void addDim(eng::Size visible);
    void fitMessage();
};
