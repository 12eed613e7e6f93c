#pragma once

#include "engine/text/Label.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/input/MenuNavigator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "ui/MenuBackdrop.h"
#include "menus/SceneFlow.h"
#include "menus/TotalsRow.h"
#include "player/Player.h"

// The first menu and the hub of all others: the title word, the selected
// character running in towards a portal, the player's four totals and five
// buttons (normal worlds, Nega worlds, character select, general options,
// control options). Building it reads the save store and starts the music.
class Title final : public eng::Node {
public:
    static constexpr int kNegaUnlockClears = 10;
    static constexpr float kWayOutWait = 0.4f;

    // A new scene holding one Title: the first scene, and every menu's way back.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<Title> create();
    bool init() override;

    void goToStageSelect();
    void goToNegaStageSelect();
    void goToCharacterSelect();
    // Opens the general options.
    void resetData();
    void goToControlOption();

    // True from 10 clears, both sets together.
    bool isNegaUnlocked() const;
    void updateMedalCounts();
    void animateComponentsIn();
    void animateComponentsOut();
    void loadBG();

    MenuBackdrop backdrop;
    // Set while the locked-Nega message is open; the buttons ignore presses then.
    bool busy = false;
    eng::RefPtr<Player> figure;
    eng::RefPtr<eng::Sprite> portal;
    eng::RefPtr<eng::Sprite> border;
    eng::RefPtr<eng::Label> titleLabel;
    eng::RefPtr<eng::Menu> menu;
    eng::RefPtr<eng::MenuItemLabel> negaItem;
    eng::RefPtr<eng::MenuItemLabel> playItem;
    eng::RefPtr<eng::MenuItemLabel> characterItem;
    eng::RefPtr<eng::MenuItemLabel> optionsItem;
    eng::RefPtr<eng::MenuItemLabel> controlItem;
    TotalsRow totalsRow;
    // Keys: the focus starts on "-Play-"; there is no way back from here.
    eng::RefPtr<eng::MenuNavigator> navigator;

private:
    void buildFigureAndPortal();
    void buildTitleWord();
    void buildButtons();
    void addKeys();
    eng::RefPtr<eng::MenuItemLabel> addButton(const char* text, float size, eng::Vec2 shadow, eng::Vec2 anchor,
                                              eng::Vec2 place, eng::Vec2 startOffset, void (Title::*action)());
    void moveButtons(float sign);
    void showNegaLockedMessage();
    // Once per run, when the save store could not be read and nothing is saved.
    void showSavesOffMessage();
    // The common way out: click, closing animation, and the new scene 0.4 s later.
    void leaveTo(SceneFlow::SceneFactory target);
    void frameStep(float dt);

    bool leaving_ = false;
};
