#pragma once

#include <array>

#include "engine/text/Label.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/input/MenuNavigator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "ui/MenuBackdrop.h"
#include "menus/StageSelectWorldLayer.h"
#include "objects/Rover.h"

// The screen between the title and play: one world at a time as a page of
// eight stage blocks, paged with "Back" and "Next", left with "Menu". The
// same screen serves both world sets; DataManager::isNega picks the set, and
// in the Nega set a pulsing banner hangs at the top. Two rovers patrol the
// bottom as decoration.
class StageSelect final : public eng::Node {
public:
    static constexpr float kPageSwap = 0.465f;

    // A new scene holding one StageSelect, on world currentWorld + 1.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<StageSelect> create();
    // Tells the stage how to build this screen for its way back to the menu.
    static void registerWithStage();
    bool init() override;

    void btnBackCallback();
    void btnNextCallback();
    // Leaves for the title; plays no click.
    void btnMenuCallback();
    // "Next" opens once both sets together hold 8 clears per world shown so far.
    void checkEnableNextBtn();
    void checkEnableBackBtn();
    void animateComponentsIn();
    void animateComponentsOut();
    void goToTitle();
    void loadBG();
    // instant: the fill takes the world's colour at once, else tints over 0.85 s.
    void updateBGColor(bool instant);
    // The page picked a stage: the buttons leave and stop taking presses.
    void leaveForStage();
    // The page picked a stage whose map the game cannot play: a message box
    // says so and the screen stays; busy until the box is dismissed.
    void showStageUnavailable();

    static constexpr const char* kUnavailableMessage = "This stage is not available";

    MenuBackdrop backdrop;
    int world = 1;
    eng::RefPtr<eng::Sprite> border;
    eng::RefPtr<StageSelectWorldLayer> worldPage;
    eng::RefPtr<eng::Menu> menu;
    eng::RefPtr<eng::MenuItemLabel> menuItem;
    eng::RefPtr<eng::MenuItemLabel> backItem;
    eng::RefPtr<eng::MenuItemLabel> nextItem;
    eng::RefPtr<eng::Label> negaBanner;
    std::array<eng::RefPtr<Rover>, 2> rovers;
    // A message box is open: the buttons and the page's blocks take no press.
    bool busy = false;
    // Keys: Escape does what "Menu" does; the focus starts on the last open stage.
    eng::RefPtr<eng::MenuNavigator> navigator;

private:
    void buildButtons();
    void addKeys();
    // The page's last open block, where the player carries on.
    eng::MenuItem* lastOpenBlockItem() const;
    void buildNegaBanner();
    void buildRovers();
    // Moves the three buttons (and, in the Nega set, the banner) one step:
    // sign +1 towards their places, -1 away from them.
    void moveComponents(float sign, float delay);
    // The old page leaves; kPageSwap later a page for `world` enters.
    void changePage(bool newPageFromLeft, bool oldPageToRight);
    void swapInNewPage(bool fromLeft);

    bool leaving_ = false;
};
